#pragma once

#include <string>

#include "render/picture.h"

namespace tesmoral {

// Reads a picture file for use as a texture: checks the extension ("bmp",
// "ico", "wmf", "emf", any case), opens the file and reads it with the reader
// of its kind. A BMP gives its decoded picture (a 0-byte BMP an empty one);
// a well-formed icon or metafile gives an empty picture. Throws RenderError
// with the program's message on failure.
Picture LoadPictureFile(const std::string& path);

}  // namespace tesmoral
