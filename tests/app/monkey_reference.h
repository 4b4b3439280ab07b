#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/renderer.h"

namespace tesmoral::testkit {

// Everything a render pass of the window depends on besides the recipes:
// the scalings that shaped imgConverted (texture id and height, oldest
// first; a later scaling hides the rows of earlier ones above its height),
// the bar positions, the mirrors, the gap and the shadow type.
struct RenderInputs {
    std::vector<std::pair<int, int>> converted;
    int posH = 16;
    int posT = 1;
    int H = 0;
    int T = 0;
    int S = 0;
    int spacing = 0;
    ShadowType shadows = ShadowType::StandAlone;
    auto operator<=>(const RenderInputs&) const = default;
};

// Renders what the window should show and save with a Renderer of its own,
// fed only through LoadTexture and the render registers, and remembers the
// results of recent inputs.
class ReferenceRenderer {
public:
    // work is a folder outside the monkey's sandbox for texture copies and tiles.
    explicit ReferenceRenderer(std::filesystem::path work);

    // The id of a texture's bytes; the same bytes always get the same id.
    int Intern(const std::vector<uint8_t>& bytes);

    // The preview strip after a complete pass.
    const Surface& Strip(const RenderInputs& inputs);
    // The bytes a save pass writes as tile k (1..15).
    const std::vector<uint8_t>& Tile(const RenderInputs& inputs, int k);

private:
    struct Result {
        Surface strip;
        std::array<std::vector<uint8_t>, kTileCount> tiles;
        bool haveTiles = false;
    };
    Result& Render(const RenderInputs& inputs, bool withTiles);

    std::filesystem::path work_;
    std::map<std::vector<uint8_t>, int> ids_;
    std::vector<std::string> files_;  // by id
    std::map<RenderInputs, Result> cache_;
    std::deque<RenderInputs> cacheOrder_;  // oldest first
};

}  // namespace tesmoral::testkit
