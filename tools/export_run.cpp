#include "tools/export_run.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "render/render_error.h"
#include "render/renderer.h"
#include "render/tile_file.h"
#include "tools/example_map.h"
#include "tools/png_file.h"
#include "tools/tiled_tileset.h"

namespace tesmoral::exporter {

namespace {

namespace fs = std::filesystem;

// Sets the renderer up as the window stands after opening the texture and
// moving the settings to these values: the mirrors, the scaled texture and
// the two scroll bar positions the face projection reads.
void Configure(Renderer& renderer, const ExportOptions& options) {
    renderer.TileSpacing = 10;
    renderer.LoadTexture(options.Texture);
    renderer.WallHeightValue = options.Height;
    renderer.RescaleTexture();
    renderer.WallThicknessValue = options.Thickness;
    renderer.Shadows = options.Shadows;
    renderer.ShadowLengthValue = options.Shadows == ShadowType::NoShadows ? 0 : options.ShadowLength;
    renderer.WallHeightPosition = options.Height;
    renderer.WallThicknessPosition = options.Thickness;
}

void CreateFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        const std::string why = ec ? ec.message() : "not a folder";
        throw RenderError("Cannot create folder " + folder + ": " + why);
    }
}

std::string TileBaseName(int k, OutputFormat format) {
    std::string name = TileFileName(k);  // junctNN.bmp
    if (format == OutputFormat::Png) name.replace(name.size() - 3, 3, "png");
    return name;
}

// A copy of rect of the source surface, cells and all.
Surface Cut(const Surface& source, const Rect& rect) {
    Surface picture(rect.Width(), rect.Height());
    picture.CopyRect(Rect{0, 0, rect.Width(), rect.Height()}, source, rect);
    return picture;
}

std::vector<uint8_t> Encode(const Surface& picture, OutputFormat format) {
    return format == OutputFormat::Png ? EncodePngRgba(picture) : EncodeBmp24(picture);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// target as seen from the folder that holds file, with forward slashes;
// absolute when no relative path leads there.
std::string RelativeTo(const std::string& file, const std::string& target) {
    std::error_code ec;
    const fs::path from = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    const fs::path to = fs::weakly_canonical(fs::absolute(target, ec), ec);
    if (ec) return fs::absolute(target).generic_string();
    const fs::path relative = to.lexically_relative(from);
    return relative.empty() ? to.generic_string() : relative.generic_string();
}

std::string TilesetName(const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    return stem.empty() ? "walls" : stem;
}

}  // namespace

void RunExport(const ExportOptions& options) {
    Renderer renderer;
    Configure(renderer, options);
    CreateFolder(options.OutDir);

    // BMP: the window's own save pass writes the chosen tiles as it composes
    // them. PNG: a plain pass, then each chosen tile is cut from its slot of
    // the strip, which holds the tile with its ink marks (rows 0..V-1).
    renderer.SaveFolder = options.OutDir;
    renderer.TileTicked = options.Tiles;
    renderer.SavingSet = options.Format == OutputFormat::Bmp ? 1 : 0;
    renderer.CreateWallSet();
    renderer.SavingSet = 0;

    const int32_t w = renderer.TileWidth;
    const int32_t v = renderer.TileHeight;
    if (options.Format == OutputFormat::Png) {
        for (int k = 1; k <= kTileCount; ++k) {
            if (!options.Tiles[size_t(k - 1)]) continue;
            const Rect slot = renderer.SlotRect(k);
            const Surface tile = Cut(renderer.imgJunctionSet, Rect{slot.left, 0, slot.right, v});
            WriteTileFile(options.OutDir + "/" + TileBaseName(k, OutputFormat::Png), EncodePngRgba(tile));
        }
    }

    if (!options.StripFile.empty()) {
        const Rect used{0, 0, 15 * w + 15 * renderer.TileSpacing, v + 1};
        WriteTileFile(options.StripFile, Encode(Cut(renderer.imgJunctionSet, used), options.Format));
    }

    if (!options.TilesetFile.empty()) {
        TilesetSpec tileset;
        tileset.Name = TilesetName(options.TilesetFile);
        tileset.TileWidth = w;
        tileset.TileHeight = v;
        tileset.Offset = WallTileOffset(options.Thickness, options.Height);
        for (int k = 1; k <= kTileCount; ++k) {
            if (!options.Tiles[size_t(k - 1)]) continue;
            const std::string image = options.OutDir + "/" + TileBaseName(k, options.Format);
            tileset.Tiles.push_back(TilesetTile{k - 1, RelativeTo(options.TilesetFile, image)});
        }
        WriteTileFile(options.TilesetFile, Bytes(TilesetXml(tileset)));
    }

    if (!options.MapFile.empty()) {
        const std::string source = RelativeTo(options.MapFile, options.TilesetFile);
        const TileOffset junction = WallJunction(options.Thickness, options.Height);
        const ExampleMap map = MakeExampleMap(ExampleMapMargin(w, v, junction.X, junction.Y), 16 - options.Thickness,
                                             8 - Renderer::HalfThickness(options.Thickness));
        WriteTileFile(options.MapFile, Bytes(ExampleMapXml(map, source, kMapCellWidth, kMapCellHeight)));
    }
}

}  // namespace tesmoral::exporter
