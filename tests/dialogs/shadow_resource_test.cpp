/*
 * Reads the compiled-in pictures back as raw bytes and checks them without an image decoder. The
 * shadow pattern is taken apart by hand into header, palette and pixels, and compared with the
 * pattern the renderer uses. The other pictures are checked for a PNG signature and their size.
 * Both tests call InitResources before opening a path.
 */
#include <cstdint>

#include <QFile>

#include <gtest/gtest.h>

#include "render/colour.h"
#include "render/shadow_pattern.h"
#include "resources/resources.h"

namespace tesmoral {
namespace {

uint32_t U32(const QByteArray& b, int at) {
    // Each byte is made unsigned before widening: a char of 0xff could otherwise turn negative and
    // fill the higher bits.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const QByteArray& b, int at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The shipped shadow pattern: a BITMAPINFOHEADER, 256 colour entries (0 black,
// 255 white), then 8 bottom-up rows of 8 palette indexes, 0 or 255.
TEST(ShadowResource, DecodesToTheRenderersShadowPattern) {
    InitResources();
    QFile file(QString::fromLatin1(kShadowPatternPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray dib = file.readAll();
    // 40 + 1024 + 64 = 1128 bytes; the exact size also keeps the offsets read below inside the
    // array.
    ASSERT_EQ(dib.size(), 40 + 256 * 4 + 64);
    EXPECT_EQ(U32(dib, 0), 40u);           // header size
    EXPECT_EQ(int32_t(U32(dib, 4)), 8);    // width
    EXPECT_EQ(int32_t(U32(dib, 8)), 8);    // height, positive: bottom-up
    EXPECT_EQ(U16(dib, 12), 1);            // planes
    EXPECT_EQ(U16(dib, 14), 8);            // bits per pixel
    EXPECT_EQ(U32(dib, 16), 0u);           // uncompressed
    const uint32_t used = U32(dib, 32);
    EXPECT_TRUE(used == 0 || used == 256);
    const int table = 40;
    const int pixels = table + 256 * 4;
    EXPECT_EQ(dib.mid(table, 3), QByteArray(3, '\0'));
    EXPECT_EQ(dib.mid(table + 255 * 4, 3), QByteArray(3, '\xff'));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows are stored bottom-up, so y = 0 is read from offset 1064 + 7 * 8 = 1120, the
            // last eight bytes.
            const uint8_t index = uint8_t(dib[pixels + (7 - y) * 8 + x]);
            ASSERT_TRUE(index == 0 || index == 255) << x << "," << y;
            const uint8_t* entry = reinterpret_cast<const uint8_t*>(dib.constData()) + table + index * 4;
            // Palette entries are stored blue, green, red, so the order is reversed here.
            const Colour colour = MakeColour(entry[2], entry[1], entry[0]);
            EXPECT_EQ(colour, ColourOf(ShadowPattern().At(x, y))) << x << "," << y;
            EXPECT_EQ(colour == kBlack, (x + y) % 2 == 0) << x << "," << y;
        }
    }
}

// The pictures the window and the about box use are all there and decode.
TEST(ShadowResource, PicturesAreCompiledIn) {
    InitResources();
    struct Picture {
        const char* path;
        int size;
    };
    for (const Picture& p : {Picture{kProgramIconPath, 32}, Picture{kOpenPicturePath, 16},
                             Picture{kSavePicturePath, 16}}) {
        QFile file(QString::fromLatin1(p.path));
        ASSERT_TRUE(file.exists()) << p.path;
        const QByteArray png = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The height ends at byte 23, so 24 bytes are needed. A file that failed to open gives an
        // empty array and stops here.
        ASSERT_GE(png.size(), 24) << p.path;
        EXPECT_TRUE(png.startsWith("\x89PNG")) << p.path;
        // IHDR width and height, big-endian.
        const auto be32 = [&png](int at) {
            return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
                   uint8_t(png[at + 3]);
        };
        EXPECT_EQ(be32(16), p.size) << p.path;
        EXPECT_EQ(be32(20), p.size) << p.path;
    }
}

}  // namespace
}  // namespace tesmoral
