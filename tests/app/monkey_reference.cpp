/*
 * Produces expected strips and tile files by running a fresh Renderer for inputs not yet cached.
 * Intern turns picture bytes into ids, and Render replays the scalings that name those ids before
 * it sets the remaining inputs and makes the pass. Results are kept per input set, with tiles
 * added when first requested.
 */
#include "tests/app/monkey_reference.h"

#include <fstream>
#include <iterator>

#include "tests/support/bmp_writer.h"

namespace fs = std::filesystem;

namespace tesmoral::testkit {

namespace {

constexpr size_t kCacheLimit = 8;  // a strip is 2 MB

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ReferenceRenderer::ReferenceRenderer(fs::path work) : work_(std::move(work)) {
    fs::create_directories(work_ / "tiles");
}

int ReferenceRenderer::Intern(const std::vector<uint8_t>& bytes) {
    // The next free index serves as the id, so an id is also the picture's place in files_; known
    // bytes keep their old id and write no file.
    const auto [at, added] = ids_.emplace(bytes, int(files_.size()));
    if (added) {
        files_.push_back((work_ / ("texture" + std::to_string(at->second) + ".bmp")).string());
        WriteFile(files_.back(), bytes);
    }
    return at->second;
}

const Surface& ReferenceRenderer::Strip(const RenderInputs& inputs) {
    return Render(inputs, false).strip;
}

const std::vector<uint8_t>& ReferenceRenderer::Tile(const RenderInputs& inputs, int k) {
    return Render(inputs, true).tiles[size_t(k - 1)];
}

ReferenceRenderer::Result& ReferenceRenderer::Render(const RenderInputs& inputs, bool withTiles) {
    const auto found = cache_.find(inputs);
    // An entry made for a strip has no tiles, so a tile request renders it again and fills the
    // same entry without queuing its key twice.
    if (found != cache_.end() && (found->second.haveTiles || !withTiles)) return found->second;
    if (found == cache_.end()) {
        if (cacheOrder_.size() >= kCacheLimit) {
            // The oldest entry goes, even if it was just used. References returned for it end
            // here, so callers must not hold one across a request for new inputs.
            cache_.erase(cacheOrder_.front());
            cacheOrder_.pop_front();
        }
        cacheOrder_.push_back(inputs);
    }

    Renderer r;
    // Replays the scalings: each load scales the texture into the top
    // ConvertedDisplayHeight rows of imgConverted.
    for (const auto& [id, height] : inputs.converted) {
        // Must be set before LoadTexture, which scales to it.
        r.ConvertedDisplayHeight = height;
        r.LoadTexture(files_.at(size_t(id)));
    }
    r.SetControls(ControlInputs{inputs.posH, inputs.posT, inputs.shadows});
    r.SetWallHeightValue(inputs.H);
    r.SetWallThicknessValue(inputs.T);
    r.SetShadowLengthValue(inputs.S);
    r.SetTileSpacing(inputs.spacing);
    if (withTiles) {
        SaveInputs save{1, (work_ / "tiles").string(), {}};
        save.TileTicked.fill(true);
        r.SetSavePass(save);
    }
    r.CreateWallSet();

    Result& result = cache_[inputs];
    result.strip = std::move(r.imgJunctionSet);
    if (withTiles) {
        // Read at once, because the next save pass writes to the same folder.
        for (int k = 1; k <= kTileCount; ++k) result.tiles[size_t(k - 1)] = ReadAll(work_ / "tiles" / TileFileName(k));
        result.haveTiles = true;
    }
    return result;
}

}  // namespace tesmoral::testkit
