#pragma once

#include <cstddef>
#include <cstdint>

#include "render/picture.h"

namespace tesmoral {

// Largest picture a BMP may declare. Each side is at most 32768 pixels, and
// the whole at most 89,478,485 pixels: 24 bits each, that is just under 2^31
// bits (256 MiB) of pixel data, and at most 341 MiB once decoded. A file
// that declares more is refused before anything is allocated.
constexpr int64_t kMaxBmpSide = 32768;
constexpr int64_t kMaxBmpPixels = 89'478'485;

// Decodes a Windows BMP file held in memory into a picture of 24-bit
// colours, top row first; BitsPerPixel is the depth the file stores.
//
// Reads the 12-byte core header and info headers of 40 bytes or more; 1, 4,
// 8, 16, 24 and 32 bits per pixel; bit fields (compression 3); RLE8 and RLE4
// (compression 1 and 2); rows stored bottom-up or top-down.
//
// Outcomes:
// - 0 bytes: an empty picture, no error.
// - "Stream read error": 1..13 bytes, or the file ends inside its info
//   header, its colour masks or its colour table.
// - "Bitmap image is not valid": no "BM" signature; planes other than 1; an
//   info header shorter than 40 bytes other than the 12-byte core header; a
//   depth or compression outside the list above (RLE only at its own depth,
//   bit fields only at 16 and 32 bits, never top-down RLE); a negative width;
//   a declared size beyond kMaxBmpSide / kMaxBmpPixels; a colour table of
//   more than 256 entries at 8 bits per pixel or fewer. At 16 bits and above
//   the table is not used and is skipped, whatever its size.
// - Width 0 or height 0 (with an otherwise valid header): an empty picture.
// - Pixel data cut short is no error: pixels without data are 0, that is
//   black, or colour 0 of the table. So are pixels that RLE data skips.
// - Colour indices beyond the colour table give black.
//
// Layout: the colour masks, the colour table and the pixel data follow the
// info header in that order. Two faults of real files are mended: where the
// pixel-offset field points past that layout (a gap, or a colour profile
// before the pixels) and still inside the file, the pixels are taken from
// the offset; an offset inside the header or table, 0, or one at or past the
// end of the file is ignored. And 52-, 56-, 108- and 124-byte
// headers (and longer ones) carry their colour masks inside the header, so
// bit fields are read from there instead of after it.
Picture ReadBmp(const uint8_t* data, size_t size);

// How much of a BMP file ReadBmp looks at, judged from the first size bytes
// of a file of fileSize bytes: the headers, the colour masks and table, and
// the pixel rows or the RLE data up to its end, never more.
// - A result n <= size: ReadBmp gives the same picture, or the same error,
//   from the first n bytes as from the whole file.
// - A result n > size (at most fileSize): the headers, the table, the pixel
//   offset or the RLE data go on past the bytes at hand; read up to n bytes
//   and ask again.
uint64_t BmpReach(const uint8_t* data, size_t size, uint64_t fileSize);

}  // namespace tesmoral
