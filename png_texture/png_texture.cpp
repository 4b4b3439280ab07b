#include "png_texture/png_texture.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

#include "render/bmp_reader.h"
#include "render/picture_readers.h"
#include "render/render_error.h"

// libpng reports errors by a longjmp back to the last setjmp. Only the two
// small functions ReadHeader and ReadRows call setjmp, and they and the
// read callback hold nothing but plain data, so a jump never skips a C++
// destructor; everything that owns memory lives in ReadPngTexture, above
// the frames a jump leaves. No exception ever passes through libpng.

namespace tesmoral {

namespace {

constexpr size_t kSignatureSize = 8;
constexpr png_uint_32 kMaxAncillaryChunks = 1000;
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(8) << 20;
// Deflate packs at most 1032 bytes into one.
constexpr uint64_t kMaxDeflateRatio = 1032;

[[noreturn]] void StreamReadError() { throw RenderError("Stream read error"); }
[[noreturn]] void NotValid() { throw RenderError("Bitmap image is not valid"); }

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The bytes libpng reads from, and whether a read went past their end.
struct Source {
    const uint8_t* data;
    size_t size;
    size_t pos;
    bool ended;
};

void ReadFromSource(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->pos) {
        source->ended = true;
        png_error(png, "unexpected end of data");
    }
    std::memcpy(out, source->data + source->pos, count);
    source->pos += count;
}

// libpng's own handlers print to stderr; these stay quiet. An error leaves
// through the jump that the running step has set.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct Layout {
    png_uint_32 width;
    png_uint_32 height;
    int storedBits;  // per pixel, in the file
    size_t rowBytes;  // per decoded row
};

// Reads the header and the chunks before the image data and sets the
// transforms that turn every kind into 8-bit B, G, R, A bytes, which are one
// 0xAARRGGBB word each on a little-endian machine (A, R, G, B on a big-endian
// one). False when libpng reported an error.
bool ReadHeader(png_structp png, png_infop info, Layout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, int(kSignatureSize));
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    layout->storedBits = png_get_bit_depth(png, info) * png_get_channels(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// Decodes every row (every pass of an interlaced image) into rows. False
// when libpng reported an error.
bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

// The read and info structures, released however the decoding ends.
class Decoder {
public:
    Decoder() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ == nullptr || info_ == nullptr) {
            png_destroy_read_struct(&png_, nullptr, nullptr);
            throw std::bad_alloc();
        }
    }
    ~Decoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

[[noreturn]] void Failed(const Source& source) {
    if (source.ended) StreamReadError();
    NotValid();
}

bool TooLarge(uint64_t width, uint64_t height) {
    return width > uint64_t(kMaxBmpSide) || height > uint64_t(kMaxBmpSide) || width * height > uint64_t(kMaxBmpPixels);
}

// The header is the first chunk: length, "IHDR", width, height, ... A size
// beyond the limits is refused before libpng allocates anything for it.
void CheckDeclaredSize(const uint8_t* data, size_t size) {
    constexpr size_t kSizeEnd = kSignatureSize + 16;
    if (size < kSizeEnd || std::memcmp(data + kSignatureSize + 4, "IHDR", 4) != 0) return;
    if (TooLarge(BigEndian32(data + kSignatureSize + 8), BigEndian32(data + kSignatureSize + 12))) NotValid();
}

// 0xAARRGGBB laid over white.
Colour OverWhite(uint32_t argb) {
    const uint32_t a = argb >> 24;
    const auto mix = [a](uint32_t c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
    return MakeColour(mix((argb >> 16) & 0xFF), mix((argb >> 8) & 0xFF), mix(argb & 0xFF));
}

// The walk over a file's chunks that decides how far the decoder may read.
// Everything it decides rests on the bytes before its End and on the file's
// size, so a walk over the first End bytes of a file, taken as the whole
// file, ends at the same End: the decoder gives the same outcome whether it
// has the whole file in memory or the loader's first End bytes of it.
struct ChunkWalk {
    uint64_t End = 0;
    bool Done = false;  // End is final; else the walk needs the bytes up to End to go on
};

constexpr uint64_t kChunkHeader = 8;  // length and type
constexpr uint64_t kChunkFrame = 12;  // length, type and CRC
constexpr uint64_t kHeaderDataSize = 13;
constexpr uint64_t kMaxChunkLength = 0x7FFFFFFF;
// The chunks before the image data (header, palette, and the ancillary
// chunks the decoder skips) may reach this far into a file.
constexpr uint64_t kMaxLeadBytes = uint64_t(32) << 20;

// A chunk type is four ASCII letters; any other bytes (the zeros of a hole
// in a sparse file among them) are no chunk, and libpng refuses them.
bool IsChunkType(const uint8_t* type) {
    return std::all_of(type, type + 4, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// How many bytes the image data of the picture that the header chunk's data
// (at header) declares may take: twice its filtered rows (deflate at its worst
// and chunk framing stay far below that), 128 bytes a row for flushes and
// interlace passes, and 1 MiB. 0 for a size libpng or the size check refuses,
// which never gets to its image data.
uint64_t ImageDataLimit(const uint8_t* header) {
    const uint64_t width = BigEndian32(header);
    const uint64_t height = BigEndian32(header + 4);
    if (width == 0 || height == 0 || TooLarge(width, height)) return 0;
    const uint64_t depth = std::min<uint64_t>(header[8], 16);
    uint64_t channels = 4;
    switch (header[9]) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            channels = 1;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            channels = 2;
            break;
        case PNG_COLOR_TYPE_RGB:
            channels = 3;
            break;
        default:
            break;
    }
    const uint64_t rowBytes = (width * depth * channels + 7) / 8 + 1;
    return 2 * height * rowBytes + 128 * height + (uint64_t(1) << 20);
}

// Walks the chunks of the first size bytes of a file of fileSize bytes, each
// chunk's length saying where the next one starts. The decoder reads no
// further than End:
// - the header of the first chunk after the image data (libpng reads it only
//   to find that the image data has ended), or of an IEND before it (which
//   libpng refuses);
// - the header of a chunk whose type or length no PNG may have;
// - for a chunk that runs past the end of the file, or past the bytes the
//   chunks before the image data or the image data itself may take: the
//   image data up to that point (or the file's end), or of any other chunk
//   its header and the 13 bytes of an image header: the size check reads
//   those, and libpng reads no more of a chunk before it either refuses it
//   or reads on to its end, running out of bytes.
// A walk that is not Done needs the bytes up to End, and then goes on.
ChunkWalk WalkChunks(const uint8_t* data, size_t size, uint64_t fileSize) {
    uint64_t at = kSignatureSize;
    uint64_t limit = kMaxLeadBytes;
    uint64_t dataLimit = 0;
    bool inData = false;
    for (;;) {
        if (at + kChunkHeader > fileSize) return {fileSize, true};
        if (at + kChunkHeader > size) return {at + kChunkHeader, false};
        const uint64_t length = BigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (!IsChunkType(type) || length > kMaxChunkLength || (inData && !isData) ||
            std::memcmp(type, "IEND", 4) == 0)
            return {at + kChunkHeader, true};
        if (isData && !inData) {
            inData = true;
            limit = at + dataLimit;
        }
        const uint64_t end = at + kChunkFrame + length;
        if (isData && end > std::min(limit, fileSize))
            return {std::min(fileSize, std::max(limit, at + kChunkHeader)), true};
        if (!isData && end > std::min(limit, fileSize))
            return {std::min(fileSize, at + kChunkHeader + kHeaderDataSize), true};
        if (at == kSignatureSize && std::memcmp(type, "IHDR", 4) == 0 && length == kHeaderDataSize) {
            if (at + kChunkHeader + kHeaderDataSize > size) return {at + kChunkHeader + kHeaderDataSize, false};
            dataLimit = ImageDataLimit(data + at + kChunkHeader);
        }
        at = end;
    }
}

}  // namespace

Picture ReadPngTexture(const uint8_t* data, size_t size) {
    if (size < kSignatureSize) StreamReadError();
    if (png_sig_cmp(data, 0, kSignatureSize) != 0) NotValid();
    CheckDeclaredSize(data, size);
    // The decoder sees no more of the file than the picture file loader
    // reads of it (PngReach): what lies after that counts for nothing.
    size = size_t(std::min<uint64_t>(size, WalkChunks(data, size, size).End));

    Decoder decoder;
    Source source{data, size, kSignatureSize, false};
    png_set_read_fn(decoder.Png(), &source, ReadFromSource);
    png_set_user_limits(decoder.Png(), png_uint_32(kMaxBmpSide), png_uint_32(kMaxBmpSide));
    // Ancillary chunks other than tRNS are skipped unread: text is never
    // inflated nor kept, and no chunk's declared length is ever allocated
    // (libpng would allocate and zero it before finding that the file ends).
    png_set_keep_unknown_chunks(decoder.Png(), PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(decoder.Png(), kMaxAncillaryChunks);
    png_set_chunk_malloc_max(decoder.Png(), kMaxChunkBytes);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated files keep their old checksums: read them anyway, so that the
    // fuzzer reaches the decoding behind the checks.
    png_set_crc_action(decoder.Png(), PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(decoder.Png(), PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif

    Layout layout{};
    if (!ReadHeader(decoder.Png(), decoder.Info(), &layout)) Failed(source);
    if (TooLarge(layout.width, layout.height) || layout.rowBytes != size_t(layout.width) * 4) NotValid();
    // The rest of the file cannot hold the image's samples: it ends early.
    const uint64_t sampleBytes = uint64_t(layout.width) * layout.height * uint64_t(layout.storedBits) / 8;
    if (uint64_t(size - source.pos) * kMaxDeflateRatio < sampleBytes) StreamReadError();

    Picture picture;
    picture.Width = int32_t(layout.width);
    picture.Height = int32_t(layout.height);
    picture.BitsPerPixel = layout.storedBits;
    picture.Pixels.resize(size_t(layout.width) * layout.height);
    std::vector<png_bytep> rows(layout.height);
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(picture.Pixels.data() + y * layout.width);
    if (!ReadRows(decoder.Png(), rows.data())) Failed(source);

    for (Colour& pixel : picture.Pixels) pixel = OverWhite(pixel);
    return picture;
}

uint64_t PngReach(const uint8_t* data, size_t size, uint64_t fileSize) {
    const ChunkWalk walk = WalkChunks(data, size, fileSize);
    if (walk.Done) return walk.End;
    // Ask for the next header the walk needs and at least twice what it has
    // walked: every walk starts again from the signature, and with each step
    // doubling, all of them together take time linear in what is read.
    return std::min(fileSize, std::max(walk.End, 2 * uint64_t(size)));
}

void RegisterPngTextureReader() { RegisterPictureReader("png", ReadPngTexture, PngReach); }

}  // namespace tesmoral
