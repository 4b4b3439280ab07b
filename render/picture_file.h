#pragma once

#include <cstdint>
#include <string>

#include "render/picture.h"

namespace tesmoral {

// Reads a picture file for use as a texture: checks the extension ("bmp",
// "ico", "wmf", "emf" or one with a registered reader, any case), opens the
// file and reads it with the reader of its kind. The kind is what the file's
// first bytes say where they are a BMP's ("BM") or a PNG's signature (when a
// PNG reader is registered), so a PNG named ".bmp" reads as a PNG and a BMP
// named ".png" as a BMP; otherwise it is the extension's. A BMP gives its decoded picture (a 0-byte BMP an empty one);
// a well-formed icon or metafile gives an empty picture. Throws RenderError
// with the program's message on failure.
//
// Only a regular file is read ("Cannot open file <path>" for a folder, a
// FIFO or a device), and only as far as its headers say its reader can look
// (headers, colour table, pixel rows, the RLE data up to its end), never
// blindly to its end: a huge file costs what its picture needs. Icons and
// metafiles, which give no texture, are read only as far as their outcome
// needs: an icon's directory and the first bytes of each image it lists, a
// metafile's first 88 bytes. When memory runs out the message is the
// system's text for that.
Picture LoadPictureFile(const std::string& path);

// The same, counting in bytesRead the bytes read from the file.
Picture LoadPictureFile(const std::string& path, uint64_t& bytesRead);

}  // namespace tesmoral
