// The floor piece: one cell's ground diamond, plain or textured, that
// stamped on every cell makes a floor without gaps, overlaps or seams.

#include "render/floor_tile.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/colour.h"
#include "render/map_cell.h"
#include "render/tile_canvas.h"
#include "render/tile_set.h"
#include "tests/render/map_reference.h"

namespace tesmoral {
namespace {

using testkit::ReferenceCell;
using testkit::ReferenceTexel;

// A texture whose every texel has a colour of its own, none of them the
// plain floor's shade or white.
Picture DistinctTexture(int32_t w, int32_t h) {
    Picture picture;
    picture.Width = w;
    picture.Height = h;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) picture.Pixels.push_back(MakeColour(uint8_t(x), uint8_t(y), 0x21));
    return picture;
}

// The canvas of the default walls (H 64, T 3, S 32: W = 2T + S + 35).
TileCanvas DefaultCanvas() { return MakeTileCanvas(73, 88, 64, 3); }

TEST(FloorTile, IsExactlyTheDiamondOfItsCell) {
    const FloorTile floor = DrawFloorTile(nullptr, DefaultCanvas());
    ASSERT_EQ(floor.Picture.Width(), kMapCellWidth);
    ASSERT_EQ(floor.Picture.Height(), kMapCellHeight);
    for (int32_t y = 0; y < kMapCellHeight; ++y) {
        for (int32_t x = 0; x < kMapCellWidth; ++x) {
            const bool inCell = ReferenceCell(x - kFloorTileJunction.x, y - kFloorTileJunction.y) == MapCell{};
            const Cell cell = floor.Picture.CellAt(x, y);
            EXPECT_EQ(IsFloorCell(cell), inCell) << x << ", " << y;
            if (!inCell) {
                EXPECT_EQ(cell, PlainCell(kWhite)) << x << ", " << y;
            }
        }
    }
    // And no pixel of the cell lies outside the picture.
    for (int32_t py = -40; py < 40; ++py)
        for (int32_t px = -80; px < 80; ++px) {
            if (ReferenceCell(px, py) != MapCell{}) continue;
            EXPECT_TRUE(floor.Picture.Contains(px + kFloorTileJunction.x, py + kFloorTileJunction.y)) << px << ", " << py;
        }
}

TEST(FloorTile, PutsTheDiamondCentreOnTheWallsJunction) {
    // The thinnest walls' canvas has its junction 16 columns from the left,
    // so there the picture starts left of the canvas.
    for (const TileCanvas& canvas : {DefaultCanvas(), MakeTileCanvas(69, 40, 16, 1), MakeTileCanvas(199, 170, 132, 16)}) {
        const FloorTile floor = DrawFloorTile(nullptr, canvas);
        EXPECT_EQ(floor.At.x + kFloorTileJunction.x, canvas.Junction.x);
        EXPECT_EQ(floor.At.y + kFloorTileJunction.y, canvas.Junction.y);
    }
}

// A block of map cells with the floor piece stamped on each, as a room will
// stamp it: cells x0 .. x0 + 2 by y0 .. y0 + 2, on a map area wide enough
// for all of them. Each pixel keeps the last cell stamped there and how many
// stamps covered it.
struct StampedBlock {
    static constexpr int32_t kLeft = -200;
    static constexpr int32_t kTop = -120;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 240;
    std::vector<Cell> Cells = std::vector<Cell>(size_t(kWidth * kHeight), PlainCell(kWhite));
    std::vector<int32_t> Stamps = std::vector<int32_t>(size_t(kWidth * kHeight), 0);

    size_t Index(int32_t px, int32_t py) const { return size_t((py - kTop) * kWidth + (px - kLeft)); }

    StampedBlock(const FloorTile& floor, int32_t x0, int32_t y0) {
        for (int32_t cy = y0; cy < y0 + 3; ++cy)
            for (int32_t cx = x0; cx < x0 + 3; ++cx) {
                const Point centre = MapCellCentre(MapCell{cx, cy});
                for (int32_t y = 0; y < floor.Picture.Height(); ++y)
                    for (int32_t x = 0; x < floor.Picture.Width(); ++x) {
                        const Cell cell = floor.Picture.CellAt(x, y);
                        if (!IsFloorCell(cell)) continue;
                        const size_t i = Index(centre.x + x - kFloorTileJunction.x, centre.y + y - kFloorTileJunction.y);
                        Cells[i] = cell;
                        ++Stamps[i];
                    }
            }
    }
};

struct Case {
    std::string Name;
    std::optional<Picture> Texture;
    int32_t X0, Y0;  // the block's first cell
};

std::vector<Case> Cases() {
    return {{"no texture", std::nullopt, 0, 0},
            {"empty texture", Picture{}, -1, 0},
            {"17 x 9", DistinctTexture(17, 9), 0, 0},
            {"17 x 9, negative cells", DistinctTexture(17, 9), -2, -1},
            {"64 x 64", DistinctTexture(64, 64), -1, -1},
            {"1 x 1", DistinctTexture(1, 1), 1, -2}};
}

TEST(FloorTile, StampedOnABlockCoversItOnceWithoutASeam) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const Picture* texture = c.Texture ? &*c.Texture : nullptr;
        const bool textured = texture != nullptr && !texture->Empty();
        const StampedBlock block(DrawFloorTile(texture, DefaultCanvas()), c.X0, c.Y0);
        for (int32_t py = StampedBlock::kTop; py < StampedBlock::kTop + StampedBlock::kHeight; ++py) {
            for (int32_t px = StampedBlock::kLeft; px < StampedBlock::kLeft + StampedBlock::kWidth; ++px) {
                const MapCell cell = ReferenceCell(px, py);
                const bool inBlock = cell.X >= c.X0 && cell.X < c.X0 + 3 && cell.Y >= c.Y0 && cell.Y < c.Y0 + 3;
                const size_t i = block.Index(px, py);
                // No gap and no overlap: the block's cells, each pixel once.
                ASSERT_EQ(block.Stamps[i], inBlock ? 1 : 0) << px << ", " << py;
                if (!inBlock) continue;
                const Cell stamped = block.Cells[i];
                ASSERT_FALSE(HasInk(stamped)) << px << ", " << py;
                ASSERT_FALSE(IsShadowCell(stamped)) << px << ", " << py;
                ASSERT_FALSE(IsWallCell(stamped)) << px << ", " << py;
                // No seam: the texel the map position asks for, whichever
                // cell's stamp drew it.
                Colour expected = kPlainFloorColour;
                if (textured) {
                    const Point texel = ReferenceTexel(px, py, texture->Width, texture->Height);
                    expected = texture->At(texel.x, texel.y);
                }
                ASSERT_EQ(stamped, FloorCell(expected)) << px << ", " << py;
            }
        }
        // The whole box of the middle cell lies inside the block: every
        // pixel of it covered, by the middle cell or its eight neighbours.
        const Point middle = MapCellCentre(MapCell{c.X0 + 1, c.Y0 + 1});
        for (int32_t py = middle.y - kMapCellHeight / 2; py < middle.y + kMapCellHeight / 2; ++py)
            for (int32_t px = middle.x - kMapCellWidth / 2; px < middle.x + kMapCellWidth / 2; ++px)
                ASSERT_EQ(block.Stamps[block.Index(px, py)], 1) << px << ", " << py;
    }
}

TEST(FloorTile, TexturedCellShowsTheWholeTexture) {
    // One cell is one repeat: a texture small enough for the diamond's 1024
    // pixels shows every one of its texels in each cell.
    const Picture texture = DistinctTexture(17, 9);
    const FloorTile floor = DrawFloorTile(&texture, DefaultCanvas());
    std::vector<bool> seen(texture.Pixels.size(), false);
    for (int32_t y = 0; y < kMapCellHeight; ++y)
        for (int32_t x = 0; x < kMapCellWidth; ++x) {
            const Cell cell = floor.Picture.CellAt(x, y);
            if (!IsFloorCell(cell)) continue;
            seen[size_t(GreenOf(ColourOf(cell)) * 17 + RedOf(ColourOf(cell)))] = true;
        }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "texel " << i % 17 << ", " << i / 17;
}

}  // namespace
}  // namespace tesmoral
