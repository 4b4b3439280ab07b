// PNG textures through the picture loader: the registry of extra readers,
// and the headless exporter opening a PNG texture.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>

#include <gtest/gtest.h>

#include "render/picture_file.h"
#include "render/picture_readers.h"
#include "render/render_error.h"
#include "render_png/png_texture.h"
#include "tests/render_png/png_writer.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/process_runner.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

// A 24 x 20 opaque RGB texture as a PNG file, and the same colours as a picture.
struct Texture {
    std::vector<uint8_t> Png;
    Picture Colours;
};

// The PNG samples and the expected pixels are filled in one loop, row by row from the top, so a
// loaded picture can be compared with Colours directly. Red and green fit a byte as they are (10 *
// 23 = 230, 12 * 19 = 228); blue is masked, so 23 * 19 = 437 becomes 181.
Texture MakeTexture() {
    testkit::PngSpec spec;
    spec.Width = 24;
    spec.Height = 20;
    spec.ColourType = PNG_COLOR_TYPE_RGB;
    Texture texture;
    texture.Colours.Width = spec.Width;
    texture.Colours.Height = spec.Height;
    for (int y = 0; y < spec.Height; ++y) {
        for (int x = 0; x < spec.Width; ++x) {
            const uint16_t r = uint16_t(10 * x), g = uint16_t(12 * y), b = uint16_t((x * y) & 0xFF);
            spec.Samples.insert(spec.Samples.end(), {r, g, b});
            texture.Colours.Pixels.push_back(MakeColour(uint8_t(r), uint8_t(g), uint8_t(b)));
        }
    }
    texture.Png = testkit::WritePng(spec);
    return texture;
}

// Returns a fixed text when the load succeeds, so a missing error shows up as a plain mismatch.
// Exceptions other than RenderError pass through to the test.
std::string MessageOf(const std::string& path) {
    try {
        LoadPictureFile(path);
    } catch (const RenderError& error) {
        return error.what();
    }
    return "(no error)";
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ignores the bytes it is given, so getting this one pixel back shows which reader ran.
Picture OnePixel(const uint8_t*, size_t) {
    Picture picture;
    picture.Width = picture.Height = 1;
    picture.Pixels = {MakeColour(1, 2, 3)};
    return picture;
}

TEST(PictureReaders, RegisteredReaderOpensItsExtensionInAnyCase) {
    TempDir dir;
    const std::string path = dir.File("drawing.Xyz");
    testkit::WriteFile(path, {1, 2, 3});
    // This has to come before the registration, while the extension is still unknown. The message
    // keeps the case of the file name.
    EXPECT_EQ(MessageOf(path), "Unknown picture file extension (.Xyz)");
    RegisterPictureReader("XYZ", OnePixel);
    EXPECT_EQ(LoadPictureFile(path).Pixels, OnePixel(nullptr, 0).Pixels);
}

TEST(PictureReaders, BuiltInKindsAreNeverReplaced) {
    TempDir dir;
    const Texture texture = MakeTexture();
    const std::string path = dir.File("texture.bmp");
    testkit::WriteFile(path, testkit::Make24BitBmp(texture.Colours));
    // OnePixel would return a single pixel where the texture has 24 x 20 = 480, so equal pixels
    // mean the registered reader was not used.
    RegisterPictureReader("bmp", OnePixel);
    EXPECT_EQ(LoadPictureFile(path).Pixels, texture.Colours.Pixels);
}

TEST(PngTextureFile, LoadsPngFilesOnceRegisteredWithTheReadersMessages) {
    RegisterPngTextureReader();
    TempDir dir;
    const Texture texture = MakeTexture();
    for (const char* name : {"texture.png", "TEXTURE.PNG"}) {
        testkit::WriteFile(dir.File(name), texture.Png);
        const Picture picture = LoadPictureFile(dir.File(name));
        EXPECT_EQ(picture.Width, 24) << name;
        EXPECT_EQ(picture.Pixels, texture.Colours.Pixels) << name;
    }
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so 40 bytes end 7 bytes into
    // the next chunk, inside its type field.
    testkit::WriteFile(dir.File("cut.png"), std::vector<uint8_t>(texture.Png.begin(), texture.Png.begin() + 40));
    EXPECT_EQ(MessageOf(dir.File("cut.png")), "Stream read error");
    // Here the signature itself is wrong, which gives a different message from a file that merely
    // ends early.
    testkit::WriteFile(dir.File("text.png"), std::vector<uint8_t>(20, 'x'));
    EXPECT_EQ(MessageOf(dir.File("text.png")), "Bitmap image is not valid");
}

// A PNG is read only to the end of its IEND chunk: a file that goes on for a
// gigabyte after it (a hole, so it costs no disk) loads from the loader's
// first piece of 64 KiB.
TEST(PngTextureFile, ReadsNothingAfterTheLastChunk) {
    RegisterPngTextureReader();
    TempDir dir;
    const Texture texture = MakeTexture();
    const std::string path = dir.File("padded.png");
    testkit::WriteFile(path, texture.Png);
    // The added part reads as zeros, which would all be counted in bytesRead if the loader went on
    // to the end of the file.
    fs::resize_file(path, uint64_t(1) << 30);
    uint64_t bytesRead = 0;
    EXPECT_EQ(LoadPictureFile(path, bytesRead).Pixels, texture.Colours.Pixels);
    EXPECT_LE(bytesRead, uint64_t(64 * 1024));
}

// The exporter renders a PNG texture exactly as the same colours in a BMP.
TEST(PngTextureFile, ExporterRendersAPngTextureAsTheSameBmpTexture) {
    TempDir dir;
    const Texture texture = MakeTexture();
    testkit::WriteFile(dir.File("wall.png"), texture.Png);
    testkit::WriteFile(dir.File("wall.bmp"), testkit::Make24BitBmp(texture.Colours));
    for (const char* name : {"wall.png", "wall.bmp"}) {
        const testkit::ProcessResult result =
            testkit::RunProcess(TESMORAL_EXPORT_EXE, {dir.File(name), "--out", dir.File(std::string(name) + ".out")});
        ASSERT_EQ(result.ExitCode, 0) << name << ": " << result.Err;
    }
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(dir.File("wall.bmp.out"))) {
        const fs::path fromPng = fs::path(dir.File("wall.png.out")) / entry.path().filename();
        ASSERT_TRUE(fs::exists(fromPng)) << fromPng;
        EXPECT_EQ(Bytes(fromPng), Bytes(entry.path())) << entry.path().filename();
        ++compared;
    }
    // The count keeps the loop from passing on an empty or incomplete output folder.
    EXPECT_EQ(compared, 15);

    const std::string broken = dir.File("broken.png");
    // Four bytes are the first half of a valid PNG signature, so this counts as a file cut short,
    // not as a wrong one. The exporter puts its own name before the loader's message.
    testkit::WriteFile(broken, std::vector<uint8_t>(texture.Png.begin(), texture.Png.begin() + 4));
    const testkit::ProcessResult result = testkit::RunProcess(TESMORAL_EXPORT_EXE, {broken, "--out", dir.File("x")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Stream read error\n");
}

}  // namespace
}  // namespace tesmoral
