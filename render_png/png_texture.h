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
// Nothing after the image data (the chunks up to IEND) is read.
Picture ReadPngTexture(const uint8_t* data, size_t size);

// How far into a PNG file the reader can look: the signature and the chunks
// up to the end of IEND (each chunk's length field says where the next one
// starts), so that nothing after the picture is read from the file. A chunk
// whose length no PNG may have ends the walk there; the decoder then reports
// the file.
uint64_t PngReach(const uint8_t* data, size_t size, uint64_t fileSize);

// Makes LoadPictureFile read ".png" files with ReadPngTexture. Programs that
// open PNG textures call it once at start-up.
void RegisterPngTextureReader();

}  // namespace tesmoral
