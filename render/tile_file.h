#pragma once

// Everything a tile writer needs: the 24-bit BMP encoder and the crash-safe
// file write. Each lives in a file of its own.
#include "render/bmp_writer.h"
#include "render/file_replace.h"
