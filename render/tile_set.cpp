#include "render/tile_set.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

#include "render/floor_tile.h"
#include "render/kit_catalogue.h"
#include "render/opening_tile.h"
#include "render/post_tile.h"
#include "render/renderer.h"

namespace tesmoral {

RenderedTileSet::RenderedTileSet(const WallSettings& settings, const TileCanvas& canvas,
                                 std::vector<RenderedTile> tiles)
    : RenderedTileSet(settings, settings, canvas, std::move(tiles)) {}

RenderedTileSet::RenderedTileSet(const WallSettings& settings, const WallSettings& lowSettings,
                                 const TileCanvas& canvas, std::vector<RenderedTile> tiles) {
    static std::atomic<uint64_t> made{0};
    auto contents = std::make_shared<Contents>();
    contents->Settings = settings;
    contents->LowSettings = lowSettings;
    contents->Canvas = canvas;
    contents->Tiles = std::move(tiles);
    for (RenderedTile& tile : contents->Tiles) tile.ShadowShift = ShadowShiftOnCanvas(tile);
    contents->Serial = ++made;
    contents_ = std::move(contents);
}

const WallSettings& RenderedTileSet::Settings() const {
    static const WallSettings none{};
    return contents_ != nullptr ? contents_->Settings : none;
}

const TileCanvas& RenderedTileSet::Canvas() const {
    static const TileCanvas none{};
    return contents_ != nullptr ? contents_->Canvas : none;
}

bool RenderedTileSet::IsKit() const { return Count() == kKitTileCount && Has(kDoorwayRightTile); }

const WallSettings& RenderedTileSet::LowSettings() const {
    static const WallSettings none{};
    return contents_ != nullptr ? contents_->LowSettings : none;
}

int32_t ShadowShiftOnCanvas(const RenderedTile& tile) {
    // The dither is one checkerboard across a tile's picture, so its first
    // square tells the parity of all of them.
    int32_t firstRow = 0;
    const Cell* square = nullptr;
    for (; firstRow < tile.Height && square == nullptr; ++firstRow) {
        const Cell* row = tile.Row(firstRow);
        // Most rows hold no square: one pass of ors over them (which the
        // compiler does many cells at a time) rules that out before any cell
        // is looked at alone.
        Cell any = 0;
        for (int32_t x = 0; x < tile.Width; ++x) any |= row[x];
        if (IsShadowCell(any)) square = std::find_if(row, row + tile.Width, IsShadowCell);
    }
    if (square == nullptr) return 0;
    const int32_t x = int32_t(square - tile.Row(firstRow - 1));
    const bool onParity = ((x + tile.At.x + firstRow - 1 + tile.At.y) & 1) == kCanvasShadowParity;
    if (onParity) return 0;
    // Off the checkerboard: one column left, unless a square lies in the
    // canvas's first column (or before it), which only the columns up to
    // -At.x of the picture can hold.
    const int32_t reach = std::min(tile.Width, 1 - tile.At.x);
    for (int32_t y = firstRow - 1; reach > 0 && y < tile.Height; ++y) {
        const Cell* row = tile.Row(y);
        if (std::any_of(row, row + reach, IsShadowCell)) return 1;
    }
    return -1;
}

namespace {

// The width x height cells of picture from column left of its top row on,
// as tile number, at at.
RenderedTile TileFrom(const Surface& picture, int32_t left, int32_t width, int32_t height, int number, Point at) {
    RenderedTile tile;
    tile.Number = number;
    tile.Width = width;
    tile.Height = height;
    tile.At = at;
    // Row by row onto the end, so that no cell is cleared first only to be
    // copied over (over a megabyte a pass at the largest settings).
    tile.Cells.reserve(size_t(tile.Width) * size_t(tile.Height));
    for (int32_t y = 0; y < tile.Height; ++y) {
        const Cell* row = picture.Row(y) + left;
        tile.Cells.insert(tile.Cells.end(), row, row + tile.Width);
    }
    return tile;
}

// Pieces 1..20 of a renderer's last pass: the fifteen from the strip, the
// post, the doorways and windows; numbered from first on, and placed on
// canvas moved by shift (the low twins' canvas junction to the set's).
void CapturePieces(const Renderer& renderer, const TileCanvas& canvas, Point shift, int first, bool openings,
                   std::vector<RenderedTile>& tiles) {
    const int32_t w = renderer.TileWidth();
    const int32_t v = renderer.TileHeight();
    const auto place = [&](int k) {
        const Point at = canvas.Placement[size_t(k - 1)];
        return Point{at.x + shift.x, at.y + shift.y};
    };
    // Each slot's W x V cells (the row below the tiles is not part of a tile).
    for (int k = 1; k <= kTileCount; ++k) {
        tiles[size_t(first + k - 2)] =
            TileFrom(renderer.imgJunctionSet, renderer.SlotRect(k).left, w, v, first + k - 1, place(k));
    }
    // The post, drawn on a surface of its own by the same steps; the strip
    // has no slot for it.
    tiles[size_t(first + kPostTile - 2)] = TileFrom(DrawPostTile(renderer), 0, w, v, first + kPostTile - 1, place(kPostTile));
    // The openings take their straight wall's place; left out, they are
    // numbered but empty.
    for (const OpeningKind kind : {OpeningKind::Doorway, OpeningKind::Window}) {
        for (const int straight : {1, 2}) {
            const int k = OpeningTile(kind, straight);
            if (!openings) {
                tiles[size_t(first + k - 2)].Number = first + k - 1;
                continue;
            }
            tiles[size_t(first + k - 2)] =
                TileFrom(DrawOpeningTile(renderer, kind, straight), 0, w, v, first + k - 1, place(straight));
        }
    }
}

}  // namespace

WallSettings LowWallSettings(const WallSettings& settings, int32_t lowHeight) {
    WallSettings low = settings;
    low.Height = std::clamp(lowHeight, WallSettings::kMinHeight, std::max(settings.Height, WallSettings::kMinHeight));
    if (settings.ShadowLength > 0 && settings.Height > 0) {
        low.ShadowLength = std::max<int32_t>(1, (settings.ShadowLength * low.Height + settings.Height / 2) / settings.Height);
    }
    return low;
}

namespace {

// The low twins (tiles 22..41) of a renderer's last pass, whose set has
// settings on canvas: a pass at the low height over the bottom rows of this
// pass's scaled texture (the renderer holds no texture of its own, so
// applying the settings leaves those rows as they are put).
// The renderer is kept for the next capture on this thread: a new one would
// allocate and fault in its surfaces on every pass, several times the cost
// of the low pass itself. Its surfaces are only as tall and its strip only
// as wide as the low walls need (a fraction of the window's), made anew only
// for taller or wider ones. Every capture sets all it reads: the texture
// rows, the settings, then a whole pass.
void CaptureLowTwins(const Renderer& renderer, const WallSettings& settings, const WallSettings& lowSettings,
                     const TileCanvas& canvas, bool openings, std::vector<RenderedTile>& tiles) {
    thread_local std::unique_ptr<Renderer> kept;
    const int32_t lowWidth = Renderer::TileWidthFor(lowSettings.Thickness, lowSettings.ShadowLength);
    if (kept == nullptr || kept->imgConverted.Height() < Renderer::SurfaceHeightFor(lowSettings.Height) ||
        kept->imgJunctionSet.Width() < Renderer::StripWidthFor(lowWidth)) {
        // Wider than asked, so that the next few wider shadows fit too.
        kept = std::make_unique<Renderer>(lowSettings.Height, lowWidth + 32);
    }
    Renderer& low = *kept;
    const int32_t lowHeight = lowSettings.Height;
    low.imgConverted.SetBrushColor(kWhite);
    low.imgConverted.FillRect(low.imgConverted.ClientRect());
    for (int32_t y = 0; y < lowHeight; ++y) {
        std::memcpy(low.imgConverted.Row(y), renderer.imgConverted.Row(settings.Height - lowHeight + y),
                    size_t(std::min(low.imgConverted.Width(), renderer.imgConverted.Width())) * sizeof(Cell));
    }
    ApplySettings(low, lowSettings);
    low.CreateWallSet();
    const TileCanvas lowCanvas = MakeTileCanvas(low.TileWidth(), low.TileHeight(), lowHeight, settings.Thickness);
    const Point shift{canvas.Junction.x - lowCanvas.Junction.x, canvas.Junction.y - lowCanvas.Junction.y};
    CapturePieces(low, lowCanvas, shift, kLowTileOffset + 1, openings, tiles);
}

}  // namespace

RenderedTileSet CaptureTileSet(const Renderer& renderer, const KitOptions& kit) {
    const int32_t w = renderer.TileWidth();
    const int32_t v = renderer.TileHeight();
    if (w <= 0 || v <= 0) return RenderedTileSet();
    WallSettings settings;
    settings.Height = renderer.WallHeightValue();
    settings.Thickness = renderer.WallThicknessValue();
    settings.Shadows = renderer.Shadows();
    settings.ShadowLength = renderer.ShadowLengthValue();
    const TileCanvas canvas = MakeTileCanvas(w, v, settings.Height, settings.Thickness);
    std::vector<RenderedTile> tiles(kKitTileCount);
    const WallSettings lowSettings = LowWallSettings(settings, kit.LowHeight);
    // Both halves only read the renderer, and each fills tiles of its own.
    const auto lowTwins = [&] { CaptureLowTwins(renderer, settings, lowSettings, canvas, kit.Openings, tiles); };
    std::future<void> lowTwinsBeside;  // waited for before what it reads goes
    if (kit.LowTwins && kit.LowTwinsOnThread) {
        try {
            lowTwinsBeside = std::async(std::launch::async, lowTwins);
        } catch (const std::system_error&) {
            // No thread: they are rendered below, in turn.
        }
    }
    CapturePieces(renderer, canvas, Point{0, 0}, 1, kit.Openings, tiles);
    const FloorTile floor = DrawFloorTile(kit.FloorTexture, canvas);
    tiles[kFloorTile - 1] = TileFrom(floor.Picture, 0, floor.Picture.Width(), floor.Picture.Height(), kFloorTile, floor.At);
    if (!kit.LowTwins) {
        tiles.resize(kFloorTile);
        return RenderedTileSet(settings, canvas, std::move(tiles));
    }
    if (lowTwinsBeside.valid()) {
        lowTwinsBeside.get();
    } else {
        lowTwins();
    }
    return RenderedTileSet(settings, lowSettings, canvas, std::move(tiles));
}

}  // namespace tesmoral
