// Opening texture files: the extension rule, opening, and the readers of
// the kinds that give no texture (icons and metafiles).
#include "render/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "render/icon_reader.h"
#include "render/little_endian.h"
#include "render/metafile_reader.h"
#include "render/render_error.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

using testkit::TempDir;
using testkit::WriteFile;

// Runs the callable and turns the outcome into text, so one string comparison covers both failure
// and success: a load that wrongly succeeds yields "(loaded)", which matches no error message.
// Only RenderError is caught; another exception type leaves this function and fails the test by
// itself.
template <class Load>
std::string MessageOf(Load load) {
    try {
        load();
    } catch (const RenderError& e) {
        return e.what();
    }
    return "(loaded)";
}

// ---- Icons ----

// An icon file with one 16 x 16 image whose data is a 40-byte bitmap info
// header followed by 8 bytes: directory at 0, entry at 6, image at 22.
std::vector<uint8_t> IconFile() {
    // The file is exactly 70 bytes: 6 of directory header, one 16-byte entry and 48 of image. The
    // image ends on the last byte, so raising its length by one is already too much.
    std::vector<uint8_t> f(22 + 48, 0);
    PutLe16(f, 2, 1);        // type: icon
    PutLe16(f, 4, 1);        // one image
    f[6] = 16, f[7] = 16;  // width, height
    PutLe16(f, 10, 1);       // planes
    PutLe16(f, 12, 32);      // bits per pixel
    PutLe32(f, 14, 48);      // image length
    PutLe32(f, 18, 22);      // image offset
    PutLe32(f, 22, 40);      // the image's info header size
    return f;
}

// One edit of a well-formed icon and the outcome expected from it. The edit works in place and may
// also resize the bytes.
struct IconCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    const char* message;  // nullptr: an empty picture
};

class PictureFileIcon : public testing::TestWithParam<IconCase> {};

TEST_P(PictureFileIcon, IsCheckedForWellFormedness) {
    std::vector<uint8_t> bytes = IconFile();
    // IconFile() builds new bytes for each case, so edits never add up from one case to the next.
    GetParam().change(bytes);
    if (GetParam().message == nullptr) {
        EXPECT_TRUE(ReadIcon(bytes.data(), bytes.size()).Empty());
    } else {
        EXPECT_EQ(MessageOf([&] { ReadIcon(bytes.data(), bytes.size()); }), GetParam().message);
    }
}

constexpr const char* kIconNotValid = "Icon image is not valid";

// Below the 6-byte directory header the reader reports a read error; from 6 bytes on, faults are
// reported as an invalid icon. Five listed images would need 6 + 5 * 16 = 86 bytes of the 70. An
// image of 49 bytes at 22 ends at 71. Offset 10 lies inside the directory, which ends at 22. The
// huge offset plus 48 would wrap to 32 in 32-bit arithmetic and seem to lie inside the file, so
// this case needs a check that does not overflow.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, PictureFileIcon,
    testing::Values(
        IconCase{"WellFormed", [](auto&) {}, nullptr},
        IconCase{"Cursor", [](auto& f) { PutLe16(f, 2, 2); }, nullptr},
        IconCase{"PngImage",
                 [](auto& f) {
                     // These eight bytes replace the start of the info header at offset 22, while
                     // the directory entry stays as it was. The image is thus accepted for its own
                     // first bytes.
                     const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
                     std::copy(png, png + 8, f.begin() + 22);
                 },
                 nullptr},
        IconCase{"Empty", [](auto& f) { f.clear(); }, "Stream read error"},
        IconCase{"FiveBytes", [](auto& f) { f.resize(5); }, "Stream read error"},
        IconCase{"ReservedNotZero", [](auto& f) { PutLe16(f, 0, 1); }, kIconNotValid},
        IconCase{"TypeThree", [](auto& f) { PutLe16(f, 2, 3); }, kIconNotValid},
        IconCase{"NoImages", [](auto& f) { PutLe16(f, 4, 0); }, kIconNotValid},
        IconCase{"DirectoryCutShort", [](auto& f) { PutLe16(f, 4, 5); }, kIconNotValid},
        IconCase{"HeaderOnly", [](auto& f) { f.resize(6); }, kIconNotValid},
        IconCase{"ImagePastTheEnd", [](auto& f) { PutLe32(f, 14, 49); }, kIconNotValid},
        IconCase{"ImageOffsetHuge", [](auto& f) { PutLe32(f, 18, 0xFFFFFFF0); }, kIconNotValid},
        IconCase{"ImageInsideTheDirectory", [](auto& f) { PutLe32(f, 18, 10); }, kIconNotValid},
        IconCase{"ImageOfLengthZero", [](auto& f) { PutLe32(f, 14, 0); }, kIconNotValid},
        IconCase{"ImageIsNoBitmapOrPng", [](auto& f) { PutLe32(f, 22, 12); }, kIconNotValid}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Metafiles ----

// A standard metafile header (18 bytes) and the end-of-file record.
std::vector<uint8_t> StandardMetafile() {
    // 24 bytes are 12 words, the total stored at offset 6. The header's 18 bytes are the 9 words
    // stored at offset 2.
    std::vector<uint8_t> f(18 + 6, 0);
    PutLe16(f, 0, 1);       // in memory
    PutLe16(f, 2, 9);       // header size in words
    PutLe16(f, 4, 0x0300);  // version
    PutLe32(f, 6, 12);      // total size in words
    // Only the size is written; the function number stays 0 from the zero fill, which is what
    // marks the end record.
    PutLe32(f, 18, 3);      // end record: size 3 words, function 0
    return f;
}

// Puts a 22-byte header in front of a complete standard metafile. Fields of the inner file
// therefore lie 22 bytes further on than in StandardMetafile().
std::vector<uint8_t> PlaceableMetafile() {
    std::vector<uint8_t> f(22, 0);
    PutLe32(f, 0, 0x9AC6CDD7);
    PutLe16(f, 10, 1000);  // bounding box right
    PutLe16(f, 12, 800);   // bounding box bottom
    PutLe16(f, 14, 1440);  // units per inch
    uint16_t checksum = 0;
    // XOR of the ten little-endian words before the checksum field, so it must run after those
    // fields are set. Here the non-zero words are 0xCDD7, 0x9AC6, 1000, 800 and 1440, which give
    // 0x5279.
    for (size_t i = 0; i < 10; ++i) checksum ^= uint16_t(f[2 * i] | f[2 * i + 1] << 8);
    PutLe16(f, 20, checksum);
    const std::vector<uint8_t> body = StandardMetafile();
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// An enhanced metafile: an 88-byte header record and the 20-byte end record.
std::vector<uint8_t> EnhancedMetafile() {
    // The total of 108 bytes must agree with the file size stored at offset 48, and the end record
    // starts at 88, right after the header record.
    std::vector<uint8_t> f(88 + 20, 0);
    PutLe32(f, 0, 1);            // header record
    PutLe32(f, 4, 88);           // its size
    PutLe32(f, 40, 0x464D4520);  // " EMF"
    PutLe32(f, 44, 0x10000);     // version
    PutLe32(f, 48, 108);         // file size
    PutLe32(f, 52, 2);           // records
    PutLe32(f, 88, 14);          // end record
    PutLe32(f, 92, 20);
    return f;
}

// Holds a function that builds the bytes, so that plain builders, lambdas and the results of
// Changed() all fit in the same table.
struct MetafileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    bool valid;
};

class PictureFileMetafile : public testing::TestWithParam<MetafileCase> {};

TEST_P(PictureFileMetafile, IsCheckedForWellFormedness) {
    const std::vector<uint8_t> bytes = GetParam().make();
    if (GetParam().valid) {
        EXPECT_TRUE(ReadMetafile(bytes.data(), bytes.size()).Empty());
    } else {
        // Unlike icons, metafiles have one message for every fault here, including empty and
        // truncated input.
        EXPECT_EQ(MessageOf([&] { ReadMetafile(bytes.data(), bytes.size()); }), "Metafile is not valid");
    }
}

// Derives a broken variant from a builder. Nothing is built until the returned function is called,
// and each call edits a new copy. The edit is captured by value and called through a const
// closure, so it must be callable as const.
template <class F>
std::function<std::vector<uint8_t>()> Changed(std::vector<uint8_t> (*make)(), F change) {
    return [make, change] {
        std::vector<uint8_t> f = make();
        change(f);
        return f;
    };
}

// Each broken case departs from a valid file in one respect. A standard total of 8 words is less
// than its own 9-word header. In the placeable file offset 24 is 22 + 2, the inner header size.
// For the enhanced header record, 84 is below the minimum of 88, 112 passes the 108-byte end, and
// 90 fits in the file but is not a multiple of 4.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, PictureFileMetafile,
    testing::Values(
        MetafileCase{"Standard", StandardMetafile, true},
        MetafileCase{"Placeable", PlaceableMetafile, true},
        MetafileCase{"Enhanced", EnhancedMetafile, true},
        MetafileCase{"Empty", [] { return std::vector<uint8_t>(); }, false},
        MetafileCase{"Text", [] { return std::vector<uint8_t>(40, 'x'); }, false},
        MetafileCase{"StandardCutShort", Changed(StandardMetafile, [](auto& f) { f.resize(17); }), false},
        MetafileCase{"StandardType3", Changed(StandardMetafile, [](auto& f) { PutLe16(f, 0, 3); }), false},
        MetafileCase{"StandardHeaderSize8", Changed(StandardMetafile, [](auto& f) { PutLe16(f, 2, 8); }), false},
        MetafileCase{"StandardVersion2", Changed(StandardMetafile, [](auto& f) { PutLe16(f, 4, 0x0200); }), false},
        MetafileCase{"StandardTotalBelowHeader", Changed(StandardMetafile, [](auto& f) { PutLe32(f, 6, 8); }), false},
        MetafileCase{"PlaceableBadChecksum", Changed(PlaceableMetafile, [](auto& f) { f[20] ^= 1; }), false},
        MetafileCase{"PlaceableWithoutBody", Changed(PlaceableMetafile, [](auto& f) { f.resize(22); }), false},
        MetafileCase{"PlaceableBadBody", Changed(PlaceableMetafile, [](auto& f) { PutLe16(f, 24, 7); }), false},
        MetafileCase{"EnhancedWithoutSignature", Changed(EnhancedMetafile, [](auto& f) { f[40] = 'X'; }), false},
        MetafileCase{"EnhancedWrongType", Changed(EnhancedMetafile, [](auto& f) { PutLe32(f, 0, 2); }), false},
        MetafileCase{"EnhancedHeaderTooSmall", Changed(EnhancedMetafile, [](auto& f) { PutLe32(f, 4, 84); }), false},
        MetafileCase{"EnhancedHeaderPastTheEnd", Changed(EnhancedMetafile, [](auto& f) { PutLe32(f, 4, 112); }),
                     false},
        MetafileCase{"EnhancedHeaderSizeUnaligned", Changed(EnhancedMetafile, [](auto& f) { PutLe32(f, 4, 90); }),
                     false},
        MetafileCase{"EnhancedCutShort", Changed(EnhancedMetafile, [](auto& f) { f.resize(60); }), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- LoadPictureFile ----

class PictureFileLoad : public testing::Test {
protected:
    // Returns the full path because the error messages quote it and the tests compare them whole.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_.File(name);
        WriteFile(path, bytes);
        return path;
    }
    std::string MessageFor(const std::string& path) {
        return MessageOf([&] { LoadPictureFile(path); });
    }

    // GoogleTest creates a new fixture object for each test, so each test has its own TempDir.
    TempDir dir_;
};

// Four different colours, so swapped rows, columns or colour channels would show in the
// comparison.
Picture SmallPicture() {
    Picture p;
    p.Width = 2;
    p.Height = 2;
    p.Pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    return p;
}

// The extension is what follows the last dot of the last path component, quoted in its original
// case. No dot and a trailing dot both give "(.)", and a dot in a folder name does not count.
TEST_F(PictureFileLoad, UnknownExtensionIsRefusedBeforeTheFileIsOpened) {
    // None of these files exists: the extension alone decides the message.
    const std::pair<const char*, const char*> cases[] = {
        {"texture.txt", "Unknown picture file extension (.txt)"},
        {"TEXTURE.TXT", "Unknown picture file extension (.TXT)"},
        {"texture.png", "Unknown picture file extension (.png)"},
        {"texture.bmp.gz", "Unknown picture file extension (.gz)"},
        {"texture.bmpx", "Unknown picture file extension (.bmpx)"},
        {"texture", "Unknown picture file extension (.)"},
        {"texture.", "Unknown picture file extension (.)"},
        {"folder.bmp/texture", "Unknown picture file extension (.)"},
    };
    for (const auto& [name, message] : cases) EXPECT_EQ(MessageFor(dir_.File(name)), message) << name;

    // An existing, valid bitmap under a wrong name is not read either.
    const std::string path = Write("texture.dib", testkit::Make24BitBmp(SmallPicture()));
    // The bitmap content is valid here, so only the name can be the reason for the refusal.
    EXPECT_EQ(MessageFor(path), "Unknown picture file extension (.dib)");
}

TEST_F(PictureFileLoad, BitmapExtensionInAnyCaseReadsTheBitmap) {
    for (const char* name : {"texture.bmp", "TEXTURE.BMP", "Texture.Bmp", "dotted.folder.name.bMp"}) {
        const std::string path = Write(name, testkit::Make24BitBmp(SmallPicture()));
        const Picture picture = LoadPictureFile(path);
        EXPECT_EQ(picture.Width, 2) << name;
        EXPECT_EQ(picture.Height, 2) << name;
        EXPECT_EQ(picture.Pixels, SmallPicture().Pixels) << name;
    }
}

TEST_F(PictureFileLoad, MissingFileOrFolderCannotBeOpened) {
    const std::string missing = dir_.File("missing.bmp");
    EXPECT_EQ(MessageFor(missing), "Cannot open file " + missing);
    const std::string missingIcon = dir_.File("missing.ICO");
    EXPECT_EQ(MessageFor(missingIcon), "Cannot open file " + missingIcon);
    // The folder's name ends in .bmp so that it passes the extension rule and the refusal comes
    // from opening it.
    const std::string folder = dir_.File("folder.bmp");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(MessageFor(folder), "Cannot open file " + folder);
}

// Zero bytes is a special case for bitmaps: it gives an empty picture, whereas a file of three
// bytes is a read error.
TEST_F(PictureFileLoad, ZeroByteBitmapIsAnEmptyPicture) {
    const Picture picture = LoadPictureFile(Write("empty.bmp", {}));
    EXPECT_TRUE(picture.Empty());
}

// The readers word their errors differently, so the message shows which one received the file.
TEST_F(PictureFileLoad, EachKindGoesToItsReader) {
    EXPECT_EQ(MessageFor(Write("bad.bmp", std::vector<uint8_t>(20, 'x'))), "Bitmap image is not valid");
    EXPECT_EQ(MessageFor(Write("short.bmp", {'B', 'M', 0})), "Stream read error");
    EXPECT_TRUE(LoadPictureFile(Write("icon.ico", IconFile())).Empty());
    EXPECT_EQ(MessageFor(Write("bad.ICO", std::vector<uint8_t>(20, 'x'))), "Icon image is not valid");
    // Three bytes are less than the 6-byte directory header, hence a read error rather than an
    // invalid icon.
    EXPECT_EQ(MessageFor(Write("tiny.ico", {0, 0, 1})), "Stream read error");
    EXPECT_TRUE(LoadPictureFile(Write("drawing.wmf", PlaceableMetafile())).Empty());
    EXPECT_TRUE(LoadPictureFile(Write("drawing.EMF", EnhancedMetafile())).Empty());
    EXPECT_TRUE(LoadPictureFile(Write("enhanced.wmf", EnhancedMetafile())).Empty()) << "the content decides";
    // 100 bytes is more than the 88 of an enhanced header, so the zeros are refused for their
    // content and not for their length.
    EXPECT_EQ(MessageFor(Write("bad.emf", std::vector<uint8_t>(100, 0))), "Metafile is not valid");
    // An icon file in a bitmap's name is read as a bitmap.
    EXPECT_EQ(MessageFor(Write("icon.bmp", IconFile())), "Bitmap image is not valid");
}

}  // namespace
}  // namespace tesmoral
