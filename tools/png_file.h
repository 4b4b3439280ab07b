#pragma once

#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace tesmoral::exporter {

// The whole surface as an 8-bit RGBA PNG file. A cell that carries ink (a
// wall pixel or a black shadow square) is opaque with its exact colour;
// every other cell (white background, white shadow squares) is fully
// transparent black. The colour is never consulted to decide: a white wall
// pixel stays opaque white. Throws RenderError when encoding fails.
std::vector<uint8_t> EncodePngRgba(const Surface& picture);

}  // namespace tesmoral::exporter
