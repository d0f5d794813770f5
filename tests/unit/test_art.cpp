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

std::filesystem::path artPath(const std::string &name)
{
    return std::filesystem::path(VANTOR_SOURCE_DIR) / "resources" / "art" / name;
}

QString artFile(const std::string &name)
{
    return QString::fromStdString(artPath(name).string());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields, as BMP and ICO store them. Reads past the end give 0
// so that a truncated file fails the comparisons instead of crashing.
uint32_t le(const QByteArray &bytes, qsizetype at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        const qsizetype index = at + i;
        const uint8_t byte = index < bytes.size() ? uint8_t(bytes[index]) : 0;
        value = value << 8 | byte;
    }
    return value;
}
uint32_t le16(const QByteArray &bytes, qsizetype at) { return le(bytes, at, 2); }
uint32_t le32(const QByteArray &bytes, qsizetype at) { return le(bytes, at, 4); }

constexpr QRgb kGround = 0xffc0c0c0;

TEST(ToolbarBitmap, HeaderIs128By15BottomUpAtFourBitsAPixel)
{
    const QByteArray bytes = readAll(artFile("toolbar128.bmp"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(bytes, 2), uint32_t(bytes.size()));
    EXPECT_EQ(le32(bytes, 10), 14u + 40u + 16u * 4u) << "pixels follow a 16-entry palette";
    EXPECT_EQ(le32(bytes, 14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(le32(bytes, 18), 128u);
    EXPECT_EQ(le32(bytes, 22), 15u) << "a positive height means bottom-up rows";
    EXPECT_EQ(le16(bytes, 28), 4u);
    EXPECT_EQ(le32(bytes, 30), 0u) << "uncompressed";
    EXPECT_EQ(bytes.size(), 14 + 40 + 16 * 4 + 15 * 64) << "rows of 64 bytes";
}

TEST(ToolbarBitmap, LoadsOnTheButtonFaceWithTheColoursThatFollowTheSystem)
{
    const QImage image(artFile("toolbar128.bmp"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(128, 15));
    EXPECT_EQ(image.pixel(0, 0), kGround);
    EXPECT_EQ(image.pixel(127, 14), kGround);

    // The loader swaps these four for the button text, shadow, face and
    // highlight colours, so the table must hold them exactly.
    const QList<QRgb> table = image.colorTable();
    EXPECT_EQ(table.size(), 16);
    for (QRgb colour : {0xff000000u, 0xff808080u, 0xffc0c0c0u, 0xffffffffu})
        EXPECT_TRUE(table.contains(colour)) << std::hex << colour;
}

// Each image is recognised by a colour its subject brings, which catches
// images drawn out of order (the toolbar shows image k on button k).
TEST(ToolbarBitmap, EachImageShowsItsSubjectInItsOwnCell)
{
    struct Row {
        const char *name;
        int index;
        QRgb keyColour;
    };
    const std::vector<Row> rows = {
        {"new: white page", 0, 0xffffffff},
        {"open: yellow folder", 1, 0xffffff00},
        {"save: dark blue disk", 2, 0xff000080},
        {"cut: blue scissors", 3, 0xff0000ff},
        {"copy: white pages", 4, 0xffffffff},
        {"paste: olive clipboard", 5, 0xff808000},
        {"print: green lamp", 6, 0xff00ff00},
        {"about: yellow question mark", 7, 0xffffff00},
    };
    const QImage image(artFile("toolbar128.bmp"));
    ASSERT_EQ(image.size(), QSize(128, 15));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage cell = image.copy(row.index * 16, 0, 16, 15);
        int key = 0;
        int drawn = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                key += cell.pixel(x, y) == row.keyColour;
                drawn += cell.pixel(x, y) != kGround;
            }
        }
        EXPECT_GT(key, 0);
        EXPECT_GT(drawn, 30);
    }
}

struct IconRow {
    const char *name;
    std::string file;
    bool cornerTransparent; // the page icon shows the desktop around it
};

const std::vector<IconRow> &iconRows()
{
    static const std::vector<IconRow> rows = {
        {"application icon", "icon128.ico", false},
        {"document icon", "icon129.ico", true},
    };
    return rows;
}

TEST(Icons, DirectoryHoldsA32And16PixelImageAtFourBitsAPixel)
{
    for (const IconRow &row : iconRows()) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = readAll(artFile(row.file));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(le16(bytes, 0), 0u);
        EXPECT_EQ(le16(bytes, 2), 1u) << "type 1 is an icon";
        ASSERT_EQ(le16(bytes, 4), 2u);

        const uint32_t sizes[] = {32, 16};
        for (int i = 0; i < 2; ++i) {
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
            const uint32_t rowBytes = sizes[i] / 2;
            const uint32_t maskRowBytes = (sizes[i] / 8 + 3) / 4 * 4;
            EXPECT_EQ(length, 40 + 16 * 4 + sizes[i] * (rowBytes + maskRowBytes));
        }
    }
}

TEST(Icons, QtReadsBothSizesWithTheirTransparency)
{
    for (const IconRow &row : iconRows()) {
        SCOPED_TRACE(row.name);
        QImageReader reader(artFile(row.file));
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        ASSERT_EQ(reader.imageCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const int size = i == 0 ? 32 : 16;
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
    for (const char *name : {"toolbar128.bmp", "icon128.ico", "icon129.ico"}) {
        SCOPED_TRACE(name);
        const QByteArray embedded = readAll(QStringLiteral(":/vantor/") + QLatin1String(name));
        ASSERT_FALSE(embedded.isEmpty());
        EXPECT_EQ(embedded, readAll(artFile(name)));
    }
}

} // namespace
