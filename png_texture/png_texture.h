#pragma once

#include <cstddef>
#include <cstdint>

#include "render/picture.h"

namespace tesmoral {

// Decodes a PNG file held in memory into a picture of 24-bit colours, top row
// first, as the BMP reader does; BitsPerPixel is the depth the file stores
// (bit depth times channels, so a 1-bit grey or palette picture scales like a
// 1-bit BMP).
//
// Reads every kind of PNG: grey, grey with alpha, palette, RGB and RGBA, 1 to
// 16 bits per sample, interlaced or not, with or without a tRNS chunk.
// 16-bit samples are scaled to 8 bits (rounded); transparency is laid over
// white: each channel becomes (c * a + 255 * (255 - a)) / 255, rounded.
// Gamma and colour-profile chunks are not applied: samples are taken as they
// are stored.
//
// Outcomes:
// - "Stream read error": fewer than 8 bytes (0 included), or the file ends
//   before the header, a chunk or the image data is complete, or it is too
//   short to hold the declared image even at deflate's highest ratio.
// - "Bitmap image is not valid": no PNG signature; a broken or unknown
//   critical chunk, a wrong CRC of one, a bad header or bad compressed data;
//   a declared size beyond kMaxBmpSide / kMaxBmpPixels (the BMP reader's
//   limits, checked before anything is allocated).
// Ancillary chunks (text, time, profiles, ...) are never needed: all but
// tRNS are skipped unread, so compressed text is never inflated and no
// chunk's declared length is ever allocated.
// Nothing after the image data is read, nor anything past the bounds that
// PngReach describes: they are read as the end of the file.
Picture ReadPngTexture(const uint8_t* data, size_t size);

// How far into a PNG file the reader can look: the chunks up to the image
// data's end and the header of the chunk after it (each chunk's length field
// says where the next one starts). The walk also ends at a chunk whose type
// or length no PNG may have (the zeros of a hole in a sparse file read as
// such chunks); the chunks before the image data reach at most 32 MiB into
// the file, and the image data takes at most twice the picture's filtered
// rows, 128 bytes a row and 1 MiB; a chunk that runs past the file's end or those bounds is
// read no further than its header (image data: than the bound or the file's
// end). The decoder treats the bytes past that point as if the file ended
// there, whether it reads a file or bytes in memory. Asked again with more
// bytes, it asks for at least twice as many, so that all the walks together
// take linear time.
uint64_t PngReach(const uint8_t* data, size_t size, uint64_t fileSize);

// Makes LoadPictureFile read ".png" files with ReadPngTexture. Programs that
// open PNG textures call it once at start-up.
void RegisterPngTextureReader();

}  // namespace tesmoral
