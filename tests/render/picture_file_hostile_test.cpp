// Texture files that are not what they seem: a FIFO, a device, a huge file.
// Each must give a message quickly (never hang, never read without end).
#include "render/picture_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "render/bmp_reader.h"
#include "render/little_endian.h"
#include "render/render_error.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;
using testkit::BmpSpec;
using testkit::TempDir;
using testkit::WriteBmp;
using testkit::WriteFile;

constexpr uint64_t kThreeGiB = uint64_t(3) << 30;

// Loads path in a child process and returns the message it gave ("(loaded)"
// when it loaded), or "(timed out)" when it had not finished after 10
// seconds: a load that blocks or reads without end must not hang the tests.
std::string LoadInChild(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid < 0) return "(no fork)";
    if (pid == 0) {
        ::close(fds[0]);
        std::string message = "(loaded)";
        try {
            LoadPictureFile(path);
        } catch (const RenderError& e) {
            message = e.what();
        } catch (const std::exception& e) {
            message = std::string("(exception) ") + e.what();
        }
        const ssize_t written = ::write(fds[1], message.data(), message.size());
        ::_exit(written == ssize_t(message.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string message;
    pollfd ready{fds[0], POLLIN, 0};
    bool timedOut = false;
    for (;;) {
        const int n = ::poll(&ready, 1, 10000);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            timedOut = true;
            break;
        }
        char buffer[256];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        message.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return timedOut ? "(timed out)" : message;
}

TEST(PictureFileHostile, FifoIsRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    const std::string path = dir.File("x.bmp");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(LoadInChild(path), "Cannot open file " + path);
}

TEST(PictureFileHostile, DeviceBehindALinkIsRefused) {
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        if (!fs::exists(device)) continue;
        TempDir dir;
        const std::string path = dir.File("x.bmp");
        fs::create_symlink(device, path);
        EXPECT_EQ(LoadInChild(path), "Cannot open file " + path) << device;
    }
}

// A valid 64 x 64 24-bit bitmap at the start of a file grown to 3 GiB with a
// hole (no disk is used for it).
std::string HugeFile(const TempDir& dir, const std::vector<uint8_t>& start) {
    const std::string path = dir.File("huge.bmp");
    WriteFile(path, start);
    fs::resize_file(path, kThreeGiB);
    return path;
}

BmpSpec Texture64() {
    BmpSpec spec;
    spec.Width = 64;
    spec.Height = 64;
    for (uint32_t i = 0; i < 64 * 64; ++i) spec.Values.push_back(i * 0x010305u & 0xFFFFFF);
    return spec;
}

TEST(PictureFileHostile, HugeFileIsReadOnlyAsFarAsItsPicture) {
    TempDir dir;
    const std::vector<uint8_t> bitmap = WriteBmp(Texture64());
    const std::string path = HugeFile(dir, bitmap);
    ASSERT_EQ(fs::file_size(path), kThreeGiB);

    uint64_t bytesRead = 0;
    const Picture picture = LoadPictureFile(path, bytesRead);
    const Picture expected = ReadBmp(bitmap.data(), bitmap.size());
    EXPECT_EQ(picture.Width, 64);
    EXPECT_EQ(picture.Pixels, expected.Pixels);
    // The headers are taken from a first piece of 64 KiB; nothing after it.
    EXPECT_GE(bytesRead, bitmap.size());
    EXPECT_LE(bytesRead, uint64_t(64 * 1024));
}

TEST(PictureFileHostile, HugeFileWhoseHeadersReachPastItsEndIsReadNoFurther) {
    // A colour table of 2^32 entries (skipped at 24 bits, but it must be
    // there) or a header of 4 GiB: more than the file holds. The message is
    // the one the whole file gives, after reading only its first piece.
    BmpSpec table = Texture64();
    table.ColoursUsed = 0xFFFFFFFF;
    std::vector<uint8_t> header = WriteBmp(Texture64());
    PutLe32(header, 14, 0xFFFFFFF0);
    for (const std::vector<uint8_t>& bitmap : {WriteBmp(table), header}) {
        TempDir dir;
        const std::string path = HugeFile(dir, bitmap);
        uint64_t bytesRead = 0;
        std::string message;
        try {
            LoadPictureFile(path, bytesRead);
        } catch (const RenderError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Stream read error");
        EXPECT_LE(bytesRead, uint64_t(64 * 1024));
    }
}

TEST(PictureFileHostile, RleDataIsReadUpToItsEnd) {
    // RLE data that ends with the end-of-bitmap code, then 3 GiB of hole.
    BmpSpec spec;
    spec.Width = 4;
    spec.Height = 2;
    spec.BitsPerPixel = 8;
    spec.Compression = 1;
    spec.Palette = {0x000000, 0xFF0000};
    spec.EncodedPixels = std::vector<uint8_t>{4, 1, 0, 0, 4, 1, 0, 1};
    TempDir dir;
    const std::string path = HugeFile(dir, WriteBmp(spec));
    uint64_t bytesRead = 0;
    const Picture picture = LoadPictureFile(path, bytesRead);
    EXPECT_EQ(picture.Pixels, std::vector<Colour>(8, 0xFF0000));
    EXPECT_LE(bytesRead, uint64_t(64 * 1024));
}

// Icons and metafiles give no texture, so only their headers are read: the
// directory and the first bytes of each image an icon lists, a metafile's
// first 88 bytes. Files of 4 GiB, a hole after their first bytes, whose
// headers say that an image or the header record fills the file.
TEST(PictureFileHostile, IconsAndMetafilesAreReadOnlyAsFarAsTheirHeaders) {
    constexpr uint64_t kFourGiB = uint64_t(4) << 30;
    std::vector<uint8_t> icon(22 + 40, 0);
    PutLe16(icon, 2, 1);  // an icon
    PutLe16(icon, 4, 1);  // of one image
    PutLe32(icon, 14, uint32_t(kFourGiB - 22));  // its length: the rest of the file
    PutLe32(icon, 18, 22);  // its offset
    PutLe32(icon, 22, 40);  // a bitmap info header
    std::vector<uint8_t> iconInHole = icon;  // an image in the hole: zeros, no header
    PutLe32(iconInHole, 14, 1000);
    PutLe32(iconInHole, 18, uint32_t(kThreeGiB));
    std::vector<uint8_t> iconPastEnd = icon;  // an image that ends past the file
    PutLe32(iconPastEnd, 14, 0xFFFFFFFF);
    std::vector<uint8_t> emf(88, 0);
    PutLe32(emf, 0, 1);  // the header record
    PutLe32(emf, 4, 0xFFFFFFF0);  // of nearly 4 GiB
    PutLe32(emf, 40, 0x464D4520);  // " EMF"
    const struct {
        const char* name;
        std::vector<uint8_t> start;
        uint64_t size;
        std::string message;
    } cases[] = {
        {"x.ico", icon, kFourGiB, "(loaded)"},
        {"x.ico", iconInHole, kFourGiB, "Icon image is not valid"},
        {"x.ico", iconPastEnd, kFourGiB, "Icon image is not valid"},
        {"x.emf", emf, kFourGiB, "(loaded)"},
        {"x.emf", emf, kThreeGiB, "Metafile is not valid"},  // the header record ends past the file
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File(c.name);
        WriteFile(path, c.start);
        fs::resize_file(path, c.size);
        uint64_t bytesRead = 0;
        std::string message = "(loaded)";
        try {
            EXPECT_TRUE(LoadPictureFile(path, bytesRead).Empty()) << c.name;
        } catch (const RenderError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.name << " of " << c.size << " bytes";
        EXPECT_LE(bytesRead, uint64_t(64 * 1024)) << c.name << " of " << c.size << " bytes";
    }
}

}  // namespace
}  // namespace tesmoral
