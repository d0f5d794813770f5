// What the toolbar's buttons, the about box's icon and the figures' strokes
// show at the screen's device pixel ratio: the drawing made for that density pixel for pixel, or
// the next denser one smoothed down once; never a picture enlarged by a
// fraction, which doubles some of its pixels and not others.
#include "frames/mainframe.h"
#include "platform/bars/toolbar.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/createcontext.h"
#include "resources/resource.h"
#include "tests/widget/plainwnd.h"
#include "views/xview.h"
#include "views/yview.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

class Frame : public CMainFrame {
public:
    using CMainFrame::m_toolBar;
};

double Ratio()
{
    return qApp->devicePixelRatio();
}

// The largest difference in any channel between two images of one size.
int Difference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

// Where in `area` of `shot` a copy of `image` shows, within `tolerance` in
// each channel; nullopt when nowhere.
std::optional<QPoint> Find(const QImage& shot, QRect area, const QImage& image, int tolerance)
{
    area &= shot.rect();
    for (int y = area.top(); y + image.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + image.width() <= area.right() + 1; ++x) {
            if (Difference(shot.copy(x, y, image.width(), image.height()), image) <= tolerance)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The drawing of toolbar bitmap 128 at `scale`, with the four system colours
// as they are drawn (the tests set the palette to them).
QImage Drawing(int scale)
{
    const ImageResource* bitmap = AfxFindBitmap(IDR_MAINWND, scale);
    return bitmap ? QImage(QString::fromUtf8(bitmap->path)).convertToFormat(QImage::Format_ARGB32) : QImage();
}

// What image k should look like at this ratio, device pixel for device pixel.
QImage Expected(int k)
{
    const double ratio = Ratio();
    if (ratio == 1)
        return Drawing(1).copy(k * 16, 0, 16, 15);
    const QImage dense = Drawing(2).copy(k * 32, 0, 32, 30);
    if (ratio == 2)
        return dense;
    return dense.scaled(qRound(16 * ratio), qRound(15 * ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class ArtOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = QApplication::palette();
        QPalette classic = m_saved;
        classic.setColor(QPalette::ButtonText, Qt::black);
        classic.setColor(QPalette::Dark, QColor(128, 128, 128));
        classic.setColor(QPalette::Button, QColor(192, 192, 192));
        classic.setColor(QPalette::Light, Qt::white);
        QApplication::setPalette(classic);
    }

    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        QApplication::setPalette(m_saved);
        QApplication::processEvents();
    }

    QImage ToolBarShot()
    {
        frame = new Frame;
        if (!frame->LoadFrame(IDR_MAINWND, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return {};
        frame->GetWidget()->resize(800, 600);
        frame->ShowWindow(SW_SHOWNORMAL);
        if (!QTest::qWaitForWindowExposed(frame->GetWidget()))
            return {};
        QApplication::processEvents();
        frame->OnIdleUpdateCmdUI();
        return frame->m_toolBar.GetWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Button `index`'s rectangle in the toolbar's shot, in device pixels.
    QRect ButtonArea(int index) const
    {
        CRect r;
        frame->m_toolBar.GetItemRect(index, &r);
        const double ratio = Ratio();
        return QRect(QPoint(int(r.left * ratio), int(r.top * ratio)),
                     QPoint(int(r.right * ratio), int(r.bottom * ratio)));
    }

    Frame* frame = nullptr;

private:
    QPalette m_saved;
};

// The fault this pins: the 16x15 pictures were enlarged by the screen's ratio,
// pixel-doubled at 2 and uneven at 1.5, where a drawing at 32x30 exists.
TEST_F(ArtOnScreenTest, ToolBarButtonsShowTheDrawingForTheScreen)
{
    ASSERT_FALSE(Drawing(2).isNull()) << "bitmap 128 is drawn at twice the size too";
    const QImage shot = ToolBarShot();
    ASSERT_FALSE(shot.isNull());
    SCOPED_TRACE("device pixel ratio " + std::to_string(Ratio()));

    // A smoothed image may differ by the filter Qt picks for a format; what
    // matters is that it comes from the denser drawing, not from the first
    // enlarged by a fraction, which this tolerance tells apart (checked below).
    const bool whole = Ratio() == 1 || Ratio() == 2;
    const int tolerance = whole ? 0 : 64;
    int image = -1;
    int checked = 0;
    for (int index = 0; index < frame->m_toolBar.GetCount(); ++index) {
        if (frame->m_toolBar.GetItemID(index) == ID_SEPARATOR)
            continue;
        ++image;
        if (!frame->m_toolBar.IsButtonEnabled(index))
            continue;
        SCOPED_TRACE("button " + std::to_string(index) + ", image " + std::to_string(image));
        EXPECT_TRUE(Find(shot, ButtonArea(index), Expected(image), tolerance).has_value());
        if (!whole) {
            const QImage enlarged = Drawing(1).copy(image * 16, 0, 16, 15).scaled(Expected(image).size());
            EXPECT_FALSE(Find(shot, ButtonArea(index), enlarged, tolerance).has_value())
                << "the first drawing enlarged by a fraction shows";
        }
        ++checked;
    }
    EXPECT_GE(checked, 2) << "New and Open are enabled with no document";
}

// Disabled buttons show the lines of the drawing for the screen, embossed: in
// the dark colour, and in the light one a logical pixel down and right.
TEST_F(ArtOnScreenTest, DisabledButtonsEmbossTheDrawingForTheScreen)
{
    if (Ratio() != 1 && Ratio() != 2)
        GTEST_SKIP() << "checked pixel for pixel at whole ratios";
    const int scale = int(Ratio());
    const int width = 16 * scale;
    const int height = 15 * scale;
    const QImage shot = ToolBarShot();
    ASSERT_FALSE(shot.isNull());
    const int save = frame->m_toolBar.CommandToIndex(ID_FILE_SAVE);
    ASSERT_FALSE(frame->m_toolBar.IsButtonEnabled(save)) << "Save is disabled with no document";

    const QImage drawn = Drawing(scale).copy(2 * width, 0, width, height);
    const auto isLine = [](QRgb rgb) { return rgb != qRgb(192, 192, 192) && rgb != qRgb(255, 255, 255); };
    QImage expected(width, height, QImage::Format_ARGB32);
    expected.fill(QColor(192, 192, 192));
    for (int y = 0; y + scale < height; ++y) {
        for (int x = 0; x + scale < width; ++x) {
            if (isLine(drawn.pixel(x, y)))
                expected.setPixel(x + scale, y + scale, qRgb(255, 255, 255));
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isLine(drawn.pixel(x, y)))
                expected.setPixel(x, y, qRgb(128, 128, 128));
        }
    }
    EXPECT_TRUE(Find(shot, ButtonArea(save), expected, 0).has_value());
}

// The images in icon `id`'s file, by size.
QImage IconImage(UINT id, int size)
{
    QImageReader reader(QString::fromUtf8(AfxFindIcon(id)->path));
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

// The fault this pins: the 32-pixel image was resampled to the box's 30
// pixels, soft even at ratio 1, and enlarged from 32 at ratio 2.
TEST_F(ArtOnScreenTest, AboutBoxIconIsTheIconFilesImageForItsSize)
{
    QImage shown;
    int logical = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->pixmap().isNull()) {
                    shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                    logical = std::min(label->width(), label->height());
                }
            }
            box->close();
        }
    });
    CDialog dialog(IDD_ABOUT_BOX);
    dialog.DoModal();
    ASSERT_FALSE(shown.isNull());
    SCOPED_TRACE("device pixel ratio " + std::to_string(Ratio()));

    // 20 dialog units across: 30 pixels at the usual font, for which the icon
    // holds an image of its own, and one of twice that.
    ASSERT_EQ(logical, 30) << "the font this machine gives the box changed the icon's size";
    const QSize device(qRound(30 * Ratio()), qRound(30 * Ratio()));
    ASSERT_EQ(shown.size(), device);
    if (Ratio() == 1 || Ratio() == 2) {
        EXPECT_EQ(Difference(shown, IconImage(IDR_MAINWND, device.width())), 0) << "shown as drawn";
    } else {
        // The next larger image, 60 pixels, smoothed down once.
        const QImage larger = IconImage(IDR_MAINWND, 60);
        EXPECT_LE(Difference(shown, larger.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 2);
    }
}

}  // namespace

// The fault this pins: the figures' strokes were drawn one device pixel per
// logical pixel, so at ratio 2 every other device column along them was left
// blank and the X came out dotted. Each of a line's pixels covers its whole
// square of device pixels.
TEST(FigureOnScreen, StrokesLeaveNoDeviceColumnBlank)
{
    CPlainWnd parent;
    ASSERT_TRUE(parent.Create({200, 100}));
    auto* view = dynamic_cast<CView*>(CXView::runtimeClass.CreateObject());
    CCreateContext context;
    ASSERT_TRUE(view && view->Create(WS_CHILD | WS_VISIBLE, {0, 0, 200, 100}, &parent, AFX_IDW_PANE_FIRST, &context));
    const QImage shot = view->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.width(), qRound(200 * Ratio()));
    // Wider than high: each stroke has a pixel in every logical column.
    for (int x = 0; x < shot.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            dark += qGray(shot.pixel(x, y)) < 128;
        EXPECT_GE(dark, 1) << "device column " << x;
    }
    parent.DestroyWindow();
}

namespace {

// The dark runs across a figure shot: along each device column when `columns`
// (for strokes wider than high), else along each row; each run is a stroke's
// weight there. Only places at least `margin` device pixels from where
// strokes meet (the list `joins`, along the other axis) and from the shot's
// edges count.
std::map<int, int> StrokeWeights(const QImage& shot, bool columns, const std::vector<int>& joins, int margin)
{
    std::map<int, int> weights;  // weight -> how many runs had it
    const int along = columns ? shot.width() : shot.height();
    const int across = columns ? shot.height() : shot.width();
    for (int i = margin; i < along - margin; ++i) {
        if (std::any_of(joins.begin(), joins.end(), [&](int j) { return std::abs(i - j) < margin; }))
            continue;
        int run = 0;
        for (int k = 0; k <= across; ++k) {
            const bool dark = k < across && qGray(columns ? shot.pixel(i, k) : shot.pixel(k, i)) < 128;
            if (dark) {
                ++run;
            } else if (run > 0) {
                ++weights[run];
                run = 0;
            }
        }
    }
    return weights;
}

}  // namespace

// The fault this pins: at 1.25, 1.5 and 1.75 a stroke was 1 device pixel
// across in some places and 2 in others, and at 2 and 3 a staircase of
// blocks, 2 or 3 pixels across where it steps and 4 or 6 where it does not.
// Now every stroke of the X and the Y, wide or tall, is the same whole number
// of device pixels across along its whole length, the one nearest the ratio.
TEST(FigureOnScreen, StrokesAreEvenlyHeavyAtEveryRatio)
{
    const int weight = int(std::lround(Ratio()));
    struct Row {
        const char* name;
        const CRuntimeClass& cls;
        CSize size;
        bool columns;
        std::vector<int> joins;  // logical pixels along the measured axis
    };
    const std::vector<Row> rows = {
        {"X, wide", CXView::runtimeClass, {240, 100}, true, {120}},
        {"X, tall", CXView::runtimeClass, {100, 240}, false, {120}},
        // The Y's arms, measured along its columns apart from the stem.
        {"Y, wide", CYView::runtimeClass, {240, 100}, true, {120}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " at ratio " << Ratio());
        CPlainWnd parent;
        ASSERT_TRUE(parent.Create({row.size.cx, row.size.cy}));
        auto* view = dynamic_cast<CView*>(row.cls.CreateObject());
        CCreateContext context;
        ASSERT_TRUE(view && view->Create(WS_CHILD | WS_VISIBLE, {0, 0, row.size.cx, row.size.cy}, &parent,
                                         AFX_IDW_PANE_FIRST, &context));
        const QImage shot = view->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<int> joins;
        for (const int j : row.joins)
            joins.push_back(int(j * Ratio()));
        const std::map<int, int> weights = StrokeWeights(shot, row.columns, joins, int(std::ceil(8 * Ratio())));
        ASSERT_FALSE(weights.empty());
        EXPECT_EQ(weights.size(), 1u) << "weights from " << weights.begin()->first << " to " << weights.rbegin()->first;
        EXPECT_EQ(weights.begin()->first, weight);
        parent.DestroyWindow();
    }
}
