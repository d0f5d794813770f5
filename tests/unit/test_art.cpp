// The toolbar bitmap and the two icons are drawn in resources/art (text
// pictures turned into binaries by draw.py). These tests read the committed
// files: the raw headers, as other programs see them, and through Qt's image
// readers and the resource system, as the program loads them.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path artPath(const std::string& name)
{
    return std::filesystem::path(VANTOR_SOURCE_DIR) / "resources" / "art" / name;
}

QString artFile(const std::string& name)
{
    return QString::fromStdString(artPath(name).string());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields, as BMP and ICO store them. Reads past the end give 0
// so that a truncated file fails the comparisons instead of crashing.
uint32_t le(const QByteArray& bytes, qsizetype at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        const qsizetype index = at + i;
        const uint8_t byte = index < bytes.size() ? uint8_t(bytes[index]) : 0;
        value = value << 8 | byte;
    }
    return value;
}
uint32_t le16(const QByteArray& bytes, qsizetype at)
{
    return le(bytes, at, 2);
}
uint32_t le32(const QByteArray& bytes, qsizetype at)
{
    return le(bytes, at, 4);
}

constexpr QRgb kGround = 0xffc0c0c0;

// The bitmap and its drawing for screens of twice the density.
struct BitmapRow {
    const char* file;
    int scale;
    int width() const { return 128 * scale; }
    int height() const { return 15 * scale; }
};
const BitmapRow kBitmaps[] = {{"toolbar128.bmp", 1}, {"toolbar128@2x.bmp", 2}};

TEST(ToolbarBitmap, HeaderIsBottomUpAtFourBitsAPixel)
{
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE(row.file);
        const QByteArray bytes = readAll(artFile(row.file));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(bytes, 2), uint32_t(bytes.size()));
        EXPECT_EQ(le32(bytes, 10), 14u + 40u + 16u * 4u) << "pixels follow a 16-entry palette";
        EXPECT_EQ(le32(bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(le32(bytes, 18), uint32_t(row.width()));
        EXPECT_EQ(le32(bytes, 22), uint32_t(row.height())) << "a positive height means bottom-up rows";
        EXPECT_EQ(le16(bytes, 28), 4u);
        EXPECT_EQ(le32(bytes, 30), 0u) << "uncompressed";
        EXPECT_EQ(bytes.size(), 14 + 40 + 16 * 4 + row.height() * row.width() / 2) << "rows of whole words";
    }
}

TEST(ToolbarBitmap, LoadsOnTheButtonFaceWithTheColoursThatFollowTheSystem)
{
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE(row.file);
        const QImage image(artFile(row.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(row.width(), row.height()));
        EXPECT_EQ(image.pixel(0, 0), kGround);
        EXPECT_EQ(image.pixel(row.width() - 1, row.height() - 1), kGround);

        // The loader swaps these four for the button text, shadow, face and
        // highlight colours, so the table must hold them exactly.
        const QList<QRgb> table = image.colorTable();
        EXPECT_EQ(table.size(), 16);
        for (QRgb colour : {0xff000000u, 0xff808080u, 0xffc0c0c0u, 0xffffffffu})
            EXPECT_TRUE(table.contains(colour)) << std::hex << colour;
    }
}

// Each image is recognised by a colour its subject brings, which catches
// images drawn out of order (the toolbar shows image k on button k).
TEST(ToolbarBitmap, EachImageShowsItsSubjectInItsOwnCell)
{
    struct Row {
        const char* name;
        int index;
        QRgb keyColour;
    };
    const std::vector<Row> rows = {
        {"new: white page", 0, 0xffffffff},      {"open: yellow folder", 1, 0xffffff00},
        {"save: dark blue disk", 2, 0xff000080}, {"cut: blue scissors", 3, 0xff0000ff},
        {"copy: white pages", 4, 0xffffffff},    {"paste: olive clipboard", 5, 0xff808000},
        {"print: green lamp", 6, 0xff00ff00},    {"about: yellow question mark", 7, 0xffffff00},
    };
    for (const BitmapRow& bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap.file);
        const QImage image(artFile(bitmap.file));
        ASSERT_EQ(image.size(), QSize(bitmap.width(), bitmap.height()));
        const int cellWidth = 16 * bitmap.scale;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const QImage cell = image.copy(row.index * cellWidth, 0, cellWidth, bitmap.height());
            int key = 0;
            int drawn = 0;
            for (int y = 0; y < cell.height(); ++y) {
                for (int x = 0; x < cell.width(); ++x) {
                    key += cell.pixel(x, y) == row.keyColour;
                    drawn += cell.pixel(x, y) != kGround;
                }
            }
            EXPECT_GT(key, 0);
            EXPECT_GT(drawn, 30 * bitmap.scale * bitmap.scale);
        }
    }
}

// The denser drawing is drawn, not the first one with its pixels doubled,
// which is what a screen of twice the density showed before it existed.
TEST(ToolbarBitmap, DenserDrawingIsNotTheFirstDoubled)
{
    const QImage single(artFile("toolbar128.bmp"));
    const QImage dense(artFile("toolbar128@2x.bmp"));
    ASSERT_EQ(dense.size(), single.size() * 2);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const QImage doubled = single.copy(k * 16, 0, 16, 15).scaled(32, 30).convertToFormat(QImage::Format_RGB32);
        const QImage cell = dense.copy(k * 32, 0, 32, 30).convertToFormat(QImage::Format_RGB32);
        // Some 2x2 square holds more than one colour: detail a doubled pixel cannot have.
        int mixed = 0;
        for (int y = 0; y < 30; y += 2) {
            for (int x = 0; x < 32; x += 2) {
                const QRgb p = cell.pixel(x, y);
                mixed += cell.pixel(x + 1, y) != p || cell.pixel(x, y + 1) != p || cell.pixel(x + 1, y + 1) != p;
            }
        }
        EXPECT_GT(mixed, 10);
        EXPECT_NE(cell, doubled);
    }
}

struct IconRow {
    const char* name;
    std::string file;
    bool cornerTransparent;       // the page icon shows the desktop around it
    std::vector<uint32_t> sizes;  // largest first, as the directory lists them
};

// The application icon adds 30 pixels, the about box's 20 dialog units at the
// usual font, and twice that and twice 32 for denser screens.
const std::vector<IconRow>& iconRows()
{
    static const std::vector<IconRow> rows = {
        {"application icon", "icon128.ico", false, {64, 60, 32, 30, 16}},
        {"document icon", "icon129.ico", true, {32, 16}},
    };
    return rows;
}

TEST(Icons, DirectoryHoldsEachSizeAtFourBitsAPixel)
{
    for (const IconRow& row : iconRows()) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = readAll(artFile(row.file));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(le16(bytes, 0), 0u);
        EXPECT_EQ(le16(bytes, 2), 1u) << "type 1 is an icon";
        ASSERT_EQ(le16(bytes, 4), row.sizes.size());

        const std::vector<uint32_t>& sizes = row.sizes;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SCOPED_TRACE(sizes[i]);
            const qsizetype entry = 6 + 16 * i;
            EXPECT_EQ(uint8_t(bytes[entry]), sizes[i]);
            EXPECT_EQ(uint8_t(bytes[entry + 1]), sizes[i]);
            EXPECT_EQ(uint8_t(bytes[entry + 2]), 16u) << "colour count";
            EXPECT_EQ(le16(bytes, entry + 6), 4u) << "bits a pixel";
            const uint32_t length = le32(bytes, entry + 8);
            const uint32_t offset = le32(bytes, entry + 12);
            EXPECT_LE(uint64_t(offset) + length, uint64_t(bytes.size()));

            // The image itself: a BITMAPINFOHEADER whose height counts the
            // colour bitmap and the AND mask, then palette, pixels and mask.
            EXPECT_EQ(le32(bytes, offset), 40u);
            EXPECT_EQ(le32(bytes, offset + 4), sizes[i]);
            EXPECT_EQ(le32(bytes, offset + 8), 2 * sizes[i]);
            EXPECT_EQ(le16(bytes, offset + 14), 4u);
            const uint32_t rowBytes = (sizes[i] / 2 + 3) / 4 * 4;
            const uint32_t maskRowBytes = ((sizes[i] + 7) / 8 + 3) / 4 * 4;
            EXPECT_EQ(length, 40 + 16 * 4 + sizes[i] * (rowBytes + maskRowBytes));
        }
    }
}

TEST(Icons, QtReadsEverySizeWithItsTransparency)
{
    for (const IconRow& row : iconRows()) {
        SCOPED_TRACE(row.name);
        QImageReader reader(artFile(row.file));
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        ASSERT_EQ(reader.imageCount(), int(row.sizes.size()));
        for (int i = 0; i < reader.imageCount(); ++i) {
            const int size = int(row.sizes[std::size_t(i)]);
            SCOPED_TRACE(size);
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, size - 1)) == 0, row.cornerTransparent);
            // The middle is the page, or the cubes: always opaque.
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
}

TEST(EmbeddedArt, MatchesTheDrawnFiles)
{
    for (const char* name : {"toolbar128.bmp", "toolbar128@2x.bmp", "icon128.ico", "icon129.ico"}) {
        SCOPED_TRACE(name);
        const QByteArray embedded = readAll(QStringLiteral(":/vantor/") + QLatin1String(name));
        ASSERT_FALSE(embedded.isEmpty());
        EXPECT_EQ(embedded, readAll(artFile(name)));
    }
}

}  // namespace
