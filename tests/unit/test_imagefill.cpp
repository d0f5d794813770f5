#include "platform/drawing/imagefill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs of one pixel and longer, across the image's edges and the clips below.
const std::vector<CRect> kRuns = {{0, 0, 1, 1},    {5, 3, 17, 4},  {-4, 9, 3, 10}, {20, 18, 30, 19},
                                  {11, -3, 12, 8}, {2, 14, 6, 16}, {8, 8, 9, 9},   {-9, -9, -2, -2}};

struct Case {
    const char* name;
    QImage::Format format;
    QColor colour;
    // Sets the painter up, and the engine before the painter begins.
    std::function<void(QPainter&)> setUp;
    std::function<void(QPaintEngine&)> engineSetUp;
    bool direct;
};

// A picture to paint over, so that a pixel written where it should not be shows.
QImage Canvas(QImage::Format format)
{
    QImage image(24, 20, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(10 * x, 12 * y, 200));
    }
    return image;
}

QImage Painted(const Case& c, const std::function<void(QPainter&)>& paint)
{
    QImage image = Canvas(c.format);
    if (c.engineSetUp)
        c.engineSetUp(*image.paintEngine());
    QPainter painter(&image);
    if (c.setUp)
        c.setUp(painter);
    paint(painter);
    painter.end();
    return image;
}

}  // namespace

// Written straight into the image, the runs are exactly what the painter
// fills; in every set-up it cannot be sure of, nothing is written and the
// caller paints them itself.
TEST(ImageFill, SameAsThePainterOrNothing)
{
    const auto shift = [](QPainter& p) { p.translate(3, -2); };
    const auto oneRect = [](QPaintEngine& e) { e.setSystemClip(QRegion(4, 2, 13, 12)); };
    const auto twoRects = [](QPaintEngine& e) { e.setSystemClip(QRegion(0, 0, 6, 6) + QRegion(10, 8, 6, 6)); };
    const QColor red(200, 30, 40);
    const std::vector<Case> cases = {
        {"RGB32", QImage::Format_RGB32, red, {}, {}, true},
        {"ARGB32", QImage::Format_ARGB32, red, {}, {}, true},
        {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied, red, {}, {}, true},
        {"shifted by whole pixels", QImage::Format_RGB32, red, shift, {}, true},
        {"one-rectangle system clip", QImage::Format_RGB32, red, {}, oneRect, true},
        {"shifted within a system clip", QImage::Format_RGB32, red, shift, oneRect, true},
        {"two-rectangle system clip", QImage::Format_RGB32, red, {}, twoRects, false},
        {"painter's clip", QImage::Format_RGB32, red, [](QPainter& p) { p.setClipRect(2, 2, 10, 10); }, {}, false},
        {"shifted by half a pixel", QImage::Format_RGB32, red, [](QPainter& p) { p.translate(0.5, 0); }, {}, false},
        {"scaled", QImage::Format_RGB32, red, [](QPainter& p) { p.scale(2, 2); }, {}, false},
        {"translucent colour", QImage::Format_RGB32, QColor(200, 30, 40, 128), {}, {}, false},
        {"translucent painter", QImage::Format_RGB32, red, [](QPainter& p) { p.setOpacity(0.5); }, {}, false},
        {"other composition",
         QImage::Format_RGB32,
         red,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Difference); },
         {},
         false},
        {"antialiased",
         QImage::Format_RGB32,
         red,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); },
         {},
         false},
        {"16-bit image", QImage::Format_RGB16, red, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage filled = Painted(c, [&](QPainter& p) {
            std::vector<QRect> rects;
            for (const CRect& r : kRuns)
                rects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
            p.setPen(Qt::NoPen);
            p.setBrush(c.colour);
            p.drawRects(rects.data(), int(rects.size()));
        });
        bool direct = false;
        const QImage written = Painted(c, [&](QPainter& p) { direct = AfxFillRunsInImage(p, kRuns, c.colour); });
        EXPECT_EQ(direct, c.direct);
        EXPECT_TRUE(written == (direct ? filled : Canvas(c.format)))
            << (direct ? "differs from the painter's fill" : "written to although it said it was not");
        // The set-up shows in the result: a case that paints what a plain
        // canvas gets would prove nothing about its clip or shift.
        EXPECT_FALSE(filled == Canvas(c.format));
    }
}
