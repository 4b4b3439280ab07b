// PNG textures through the picture loader: the registry of extra readers,
// and the headless exporter opening a PNG texture.
#include <algorithm>
#include <cstring>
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
#include "png_texture/png_texture.h"
#include "tests/png_texture/png_writer.h"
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

std::string MessageOf(const std::string& path) {
    try {
        LoadPictureFile(path);
    } catch (const RenderError& error) {
        return error.what();
    }
    return "(no error)";
}

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    EXPECT_EQ(MessageOf(path), "Unknown picture file extension (.Xyz)");
    RegisterPictureReader("XYZ", OnePixel);
    EXPECT_EQ(LoadPictureFile(path).Pixels, OnePixel(nullptr, 0).Pixels);
}

TEST(PictureReaders, BuiltInKindsAreNeverReplaced) {
    TempDir dir;
    const Texture texture = MakeTexture();
    const std::string path = dir.File("texture.bmp");
    testkit::WriteFile(path, testkit::Make24BitBmp(texture.Colours));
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
    testkit::WriteFile(dir.File("cut.png"), std::vector<uint8_t>(texture.Png.begin(), texture.Png.begin() + 40));
    EXPECT_EQ(MessageOf(dir.File("cut.png")), "Stream read error");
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
    fs::resize_file(path, uint64_t(1) << 30);
    uint64_t bytesRead = 0;
    EXPECT_EQ(LoadPictureFile(path, bytesRead).Pixels, texture.Colours.Pixels);
    EXPECT_LE(bytesRead, uint64_t(64 * 1024));
}

size_t ChunkStart(const std::vector<uint8_t>& file, const char* type) {
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = (uint32_t(file[at]) << 24) | (uint32_t(file[at + 1]) << 16) |
                                (uint32_t(file[at + 2]) << 8) | file[at + 3];
        if (std::memcmp(file.data() + at + 4, type, 4) == 0) return at;
        at += 12 + length;
    }
    return file.size();
}

std::vector<uint8_t> WithChunkHeader(std::vector<uint8_t> file, uint32_t length, const char* type) {
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(uint8_t(length >> shift));
    file.insert(file.end(), type, type + 4);
    return file;
}

// Files of 64 MiB that hold a few hundred bytes and then a hole (no disk is
// used for it), whose zeros read as endless chunks of no valid type. Each is
// read only as far as its picture can need, and the reader gives the same
// outcome from those bytes held in memory.
TEST(PngTextureFile, SparseFilesAreReadOnlyAsFarAsThePictureNeeds) {
    RegisterPngTextureReader();
    const Texture texture = MakeTexture();
    const std::vector<uint8_t> noEnd(texture.Png.begin(), texture.Png.begin() + ChunkStart(texture.Png, "IEND"));
    std::vector<uint8_t> longData = noEnd;
    const size_t idat = ChunkStart(longData, "IDAT");
    longData[idat] = 0x7F, longData[idat + 1] = longData[idat + 2] = longData[idat + 3] = 0xFF;
    const std::vector<uint8_t> header = testkit::PngHeaderOnly(24, 20);
    constexpr uint64_t kKiB = 1024;
    const struct {
        const char* name;
        std::vector<uint8_t> start;
        std::string message;
        uint64_t mostRead;
    } cases[] = {
        {"no end chunk", noEnd, "(no error)", 64 * kKiB},
        // The image data may take twice the picture's rows and 1 MiB.
        {"image data of 2^31 - 1 bytes", longData, "Stream read error", 2048 * kKiB},
        // The chunks before the image data may reach 32 MiB into the file.
        {"a text chunk of 48 MiB", WithChunkHeader(header, 48 << 20, "tEXt"), "Stream read error", 64 * kKiB},
        {"a text chunk of 2^31 - 1 bytes", WithChunkHeader(header, 0x7FFFFFFF, "zTXt"), "Stream read error",
         64 * kKiB},
        {"a chunk of a length no PNG may have", WithChunkHeader(header, 0x80000000, "tEXt"),
         "Bitmap image is not valid", 64 * kKiB},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("sparse.png");
        testkit::WriteFile(path, c.start);
        fs::resize_file(path, uint64_t(64) << 20);
        uint64_t bytesRead = 0;
        std::string message = "(no error)";
        try {
            const Picture picture = LoadPictureFile(path, bytesRead);
            EXPECT_EQ(picture.Pixels, texture.Colours.Pixels) << c.name;
        } catch (const RenderError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_LE(bytesRead, c.mostRead) << c.name;

        // The bytes read, and the whole file in memory, give the same outcome.
        std::vector<uint8_t> whole = c.start;
        whole.resize(size_t(fs::file_size(path)), 0);
        for (const uint64_t held : {std::min<uint64_t>(bytesRead, whole.size()), uint64_t(whole.size())}) {
            std::string inMemory = "(no error)";
            try {
                ReadPngTexture(whole.data(), size_t(held));
            } catch (const RenderError& error) {
                inMemory = error.what();
            }
            EXPECT_EQ(inMemory, c.message) << c.name << ", " << held << " bytes in memory";
        }
    }
}

// The exporter renders a PNG texture exactly as the same colours in a BMP.
TEST(PngTextureFile, ExporterRendersAPngTextureAsTheSameBmpTexture) {
    TempDir dir;
    const Texture texture = MakeTexture();
    testkit::WriteFile(dir.File("wall.png"), texture.Png);
    testkit::WriteFile(dir.File("wall.bmp"), testkit::Make24BitBmp(texture.Colours));
    // Each file is read as what its first bytes say, whatever its extension.
    testkit::WriteFile(dir.File("png-named.bmp"), texture.Png);
    testkit::WriteFile(dir.File("bmp-named.png"), testkit::Make24BitBmp(texture.Colours));
    for (const char* name : {"wall.png", "wall.bmp", "png-named.bmp", "bmp-named.png"}) {
        const testkit::ProcessResult result =
            testkit::RunProcess(TESMORAL_EXPORT_EXE, {dir.File(name), "--out", dir.File(std::string(name) + ".out")});
        ASSERT_EQ(result.ExitCode, 0) << name << ": " << result.Err;
    }
    for (const char* name : {"wall.png", "png-named.bmp", "bmp-named.png"}) {
        int compared = 0;
        for (const auto& entry : fs::directory_iterator(dir.File("wall.bmp.out"))) {
            const fs::path other = fs::path(dir.File(std::string(name) + ".out")) / entry.path().filename();
            ASSERT_TRUE(fs::exists(other)) << other;
            EXPECT_EQ(Bytes(other), Bytes(entry.path())) << name << ": " << entry.path().filename();
            ++compared;
        }
        EXPECT_EQ(compared, 15);
    }

    const std::string broken = dir.File("broken.png");
    testkit::WriteFile(broken, std::vector<uint8_t>(texture.Png.begin(), texture.Png.begin() + 4));
    const testkit::ProcessResult result = testkit::RunProcess(TESMORAL_EXPORT_EXE, {broken, "--out", dir.File("x")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Stream read error\n");
}

}  // namespace
}  // namespace tesmoral
