// PNG textures in the window: the open dialog offers them after BMP files,
// and a PNG opens, renders and fails as a BMP does.
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QTimer>

#include <png.h>

#include "app/qt_open_file_chooser.h"
#include "render/surface.h"
#include "tests/app/window_fixture.h"
#include "tests/png_texture/png_writer.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {
namespace {

using PngTextureOpenTest = WindowTest;

// A 32 x 32 RGBA texture with see-through parts, and its colours laid over
// white as a BMP texture would hold them.
struct Texture {
    // The encoded file, ready to be written to disk.
    std::vector<uint8_t> Png;
    Picture OverWhite;
};

// Builds both forms in one pass, row by row from the top, so that sample n of the PNG and pixel n
// of OverWhite describe the same point.
Texture MakeTexture() {
    PngSpec spec;
    spec.Width = spec.Height = 32;
    spec.ColourType = PNG_COLOR_TYPE_RGB_ALPHA;
    Texture texture;
    texture.OverWhite.Width = texture.OverWhite.Height = 32;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Over 0 to 31, r runs from 0 to 248 and g from 255 down to 69, so the casts to
            // uint8_t below lose nothing.
            const uint16_t r = uint16_t(8 * x), g = uint16_t(255 - 6 * y), b = 40;
            // Squares are 8 pixels wide: (0, 0) gives 0 and is opaque, (8, 0) gives 1 and is a
            // hole, (8, 8) gives 2 and is opaque again. With alpha only 0 or 255, the expected
            // colour is the pixel's own or plain white, and no blending has to be rounded.
            const uint16_t a = (x / 8 + y / 8) % 2 == 0 ? 255 : 0;  // a checker of holes
            spec.Samples.insert(spec.Samples.end(), {r, g, b, a});
            texture.OverWhite.Pixels.push_back(a == 255 ? MakeColour(uint8_t(r), uint8_t(g), uint8_t(b)) : kWhite);
        }
    }
    texture.Png = WritePng(spec);
    return texture;
}

std::vector<Colour> StripColours(const Surface& strip) {
    std::vector<Colour> colours;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x) colours.push_back(strip.Pixel(x, y));
    return colours;
}

TEST_F(PngTextureOpenTest, PngTextureRendersTheTilesOfTheSameColoursInABmp) {
    const Texture texture = MakeTexture();
    WriteFile(temp.File("holes.png"), texture.Png);
    WriteFile(temp.File("holes.bmp"), Make24BitBmp(texture.OverWhite));
    Start();

    Open(QString::fromStdString(temp.File("holes.png")));
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(u';').toStdString();
    EXPECT_TRUE(form->AdjustmentPanel->isEnabled());
    EXPECT_EQ(form->renderer.imgImported.Pixels, texture.OverWhite.Pixels);
    // The colours are copied out here because the next Open() renders the BMP's tiles into the
    // same strip.
    const std::vector<Colour> fromPng = StripColours(form->renderer.imgJunctionSet);

    Open(QString::fromStdString(temp.File("holes.bmp")));
    ASSERT_TRUE(boxes.errors.isEmpty());
    EXPECT_EQ(StripColours(form->renderer.imgJunctionSet), fromPng);
}

TEST_F(PngTextureOpenTest, BrokenPngGetsTheBitmapMessages) {
    const Texture texture = MakeTexture();
    // Half the file still begins with the PNG signature, so it is taken for a PNG and fails only
    // when the data runs out.
    std::vector<uint8_t> cut(texture.Png.begin(), texture.Png.begin() + std::ptrdiff_t(texture.Png.size() / 2));
    WriteFile(temp.File("cut.png"), cut);
    std::vector<uint8_t> garbled = texture.Png;
    // Changing the first byte spoils the PNG signature without forming the "BM" of a bitmap, so
    // the file matches neither format.
    garbled[0] = 'X';
    WriteFile(temp.File("garbled.png"), garbled);
    Start();

    Open(QString::fromStdString(temp.File("cut.png")));
    Open(QString::fromStdString(temp.File("garbled.png")));
    EXPECT_EQ(boxes.errors, QStringList({"Stream read error", "Bitmap image is not valid"}));
}

// A picture is opened as what its first bytes say: a PNG named ".bmp" as a
// PNG, a BMP named ".png" as a BMP. An unknown extension keeps its message.
TEST_F(PngTextureOpenTest, PictureIsReadByItsFirstBytesUnderAnyKnownExtension) {
    const Texture texture = MakeTexture();
    WriteFile(temp.File("png-inside.bmp"), texture.Png);
    WriteFile(temp.File("bmp-inside.png"), Make24BitBmp(texture.OverWhite));
    WriteFile(temp.File("png-inside.jpg"), texture.Png);
    Start();
    for (const char* name : {"png-inside.bmp", "bmp-inside.png"}) {
        SCOPED_TRACE(name);
        // Both files hold the same colours, so pixels left from the first pass would satisfy the
        // check in the second even if nothing was loaded. Emptying the picture rules that out.
        form->renderer.imgImported = Picture{};
        Open(QString::fromStdString(temp.File(name)));
        ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(u';').toStdString();
        EXPECT_EQ(form->renderer.imgImported.Pixels, texture.OverWhite.Pixels);
    }
    Open(QString::fromStdString(temp.File("png-inside.jpg")));
    // The whole list is compared, so this also shows that the two opens before it added no
    // message. The content is a valid PNG, yet the extension alone gets it refused.
    EXPECT_EQ(boxes.errors, QStringList{"Unknown picture file extension (.jpg)"});
}

TEST(OpenDialogTypes, OffersBmpFirstThenPng) {
    QStringList filters;
    QString chosen;
    // Choose() blocks in the dialog's own event loop, so the timer is set beforehand and fires
    // inside that loop, while the locals it captures are still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        chosen = dialog->selectedNameFilter();
        // Rejecting ends the dialog's loop and lets Choose() return with no file; otherwise the
        // test would wait for a user.
        dialog->reject();
    });
    QtOpenFileChooser chooser;
    EXPECT_EQ(chooser.Choose(nullptr), std::nullopt);
    EXPECT_EQ(filters, QStringList({"Windows Bitmap (*.bmp)", "PNG image (*.png)"}));
    EXPECT_EQ(chosen, QStringLiteral("Windows Bitmap (*.bmp)"));
}

}  // namespace
}  // namespace tesmoral::testkit
