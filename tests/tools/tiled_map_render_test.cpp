// Renders the example map with the map editor's own command-line renderer
// and checks that the tiles join into a clean room.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/process_runner.h"
#include "tools/example_map.h"
#include "tools/export_run.h"
#include "tools/tiled_tileset.h"

namespace tesmoral::exporter {
namespace {

using testkit::RgbaImage;

// The directions in which a tile's walls leave its grid vertex, as steps
// between cells: cell (a, b) carries the piece for the top corner of its
// diamond. Up-right and down-left run along a right-facing wall, up-left and
// down-right along a left-facing one.
struct Direction {
    int CellX;
    int CellY;
    int ScreenX;  // pixels across per pixel along the edge
    int ScreenY;  // half pixels down per pixel across
};
constexpr Direction kUpRight{0, -1, 1, -1};
constexpr Direction kDownLeft{0, 1, -1, 1};
constexpr Direction kUpLeft{-1, 0, -1, -1};
constexpr Direction kDownRight{1, 0, 1, 1};

bool Same(const Direction& a, const Direction& b) { return a.CellX == b.CellX && a.CellY == b.CellY; }

// The arms of each tile the example map uses.
const std::map<int, std::vector<Direction>>& Arms() {
    static const std::map<int, std::vector<Direction>> arms = {
        {1, {kUpRight, kDownLeft}},
        {2, {kUpLeft, kDownRight}},
        {3, {kUpRight, kDownLeft, kUpLeft}},
        {4, {kUpLeft, kDownRight, kUpRight}},
        {5, {kUpRight, kDownLeft, kDownRight}},
        {6, {kUpLeft, kDownRight, kDownLeft}},
        {7, {kUpRight, kDownLeft, kUpLeft, kDownRight}},
        {8, {kUpLeft, kDownLeft}},
        {9, {kUpLeft, kUpRight}},
        {10, {kUpRight, kDownRight}},
        {11, {kDownLeft, kDownRight}},
        {13, {kUpLeft}},
    };
    return arms;
}

bool HasArm(int tile, const Direction& d) {
    const auto found = Arms().find(tile);
    if (found == Arms().end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&d](const Direction& a) { return Same(a, d); });
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct RoomCase {
    int Height;
    int Thickness;
    ShadowType Shadows;
};

class TiledMapRender : public testing::Test {
protected:
    void SetUp() override {
        rasterizer_ = testkit::FindOnPath("tmxrasterizer");
        if (rasterizer_.empty()) {
            GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled; scripts/install-deps installs it)";
        }
        texture_ = dir_.File("texture.bmp");
        testkit::WriteStripedTexture(texture_);
    }

    // Exports the tiles, the tileset and the map with c and renders the map.
    RgbaImage Render(const RoomCase& c, const std::string& name) {
        ExportOptions options;
        options.Texture = texture_;
        options.OutDir = dir_.File(name + "-tiles");
        options.Height = c.Height;
        options.Thickness = c.Thickness;
        options.Shadows = c.Shadows;
        options.Format = OutputFormat::Png;
        options.TilesetFile = dir_.File(name + ".tsx");
        options.MapFile = dir_.File(name + ".tmx");
        RunExport(options);
        const std::string picture = dir_.File(name + ".png");
        const testkit::ProcessResult result = testkit::RunProcess(
            rasterizer_, {"--no-smoothing", options.MapFile, picture}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return testkit::ReadPng(picture);
    }

    // The layout the exporter wrote for these settings.
    static ExampleMap Layout(const RoomCase& c) {
        const int s = c.Shadows == ShadowType::NoShadows ? 0 : 32;
        const TileOffset junction = WallJunction(c.Thickness, c.Height);
        const int margin =
            ExampleMapMargin(2 * c.Thickness + s + 35, c.Height + c.Thickness + 15, junction.X, junction.Y);
        return MakeExampleMap(margin, 16 - c.Thickness, 8 - Renderer::HalfThickness(c.Thickness));
    }

    testkit::TempDir dir_;
    std::string rasterizer_;
    std::string texture_;
};

TEST_F(TiledMapRender, WallsJoinWithoutGapsOrWhiteBoxes) {
    const std::vector<RoomCase> cases = {
        {16, 1, ShadowType::NoShadows},   {20, 2, ShadowType::NoShadows},  {64, 3, ShadowType::NoShadows},
        {100, 15, ShadowType::NoShadows}, {132, 16, ShadowType::NoShadows}, {16, 3, ShadowType::StandAlone},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE("H " + std::to_string(c.Height) + ", T " + std::to_string(c.Thickness));
        const RgbaImage image = Render(c, "room-" + std::to_string(c.Height) + "-" + std::to_string(c.Thickness));
        const ExampleMap map = Layout(c);

        // Every pixel is fully opaque or fully transparent, and the white
        // background of the tiles shows nowhere (the texture has no white).
        int opaque = 0;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                const uint8_t* p = image.At(x, y);
                ASSERT_TRUE(p[3] == 0 || p[3] == 255) << x << "," << y;
                ASSERT_FALSE(p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) << "white at " << x << "," << y;
                opaque += p[3] == 255;
            }
        }
        ASSERT_GT(opaque, 0);

        // Each arm of each tile meets the opposite arm of the tile on the
        // next vertex, and the wall stands along the whole cell edge: just
        // above its foot line and half-way up it is opaque.
        for (int cy = 0; cy < map.Height; ++cy) {
            for (int cx = 0; cx < map.Width; ++cx) {
                const int tile = map.TileAt(cx, cy);
                if (tile == 0) continue;
                ASSERT_TRUE(Arms().count(tile)) << "tile " << tile;
                const int vx = (cx - cy) * 32 + map.Height * 32;
                const int vy = (cx + cy) * 16;
                for (const Direction& d : Arms().at(tile)) {
                    const Direction back{-d.CellX, -d.CellY, 0, 0};
                    EXPECT_TRUE(HasArm(map.TileAt(cx + d.CellX, cy + d.CellY), back))
                        << "tile " << tile << " at " << cx << "," << cy << " has an arm to nowhere";
                    for (int t = 0; t <= 16; ++t) {
                        const int x = vx + d.ScreenX * t;
                        const int foot = vy + FloorDiv(d.ScreenY * t, 2);
                        for (int y : {foot - 1, foot - 1 - c.Height / 2}) {
                            ASSERT_EQ(image.Alpha(x, y), 255) << "gap at " << x << "," << y << " near tile " << tile
                                                              << " at cell " << cx << "," << cy;
                        }
                    }
                }
            }
        }

        if (c.Shadows == ShadowType::NoShadows) {
            // The room's outline: no empty column between its ends, and its
            // top and bottom edges climb at most one row per column, so
            // every corner meets its walls without a step.
            int left = image.Width, right = -1;
            std::vector<int> top(size_t(image.Width), -1), bottom(size_t(image.Width), -1);
            for (int x = 0; x < image.Width; ++x) {
                for (int y = 0; y < image.Height; ++y) {
                    if (image.Alpha(x, y) == 0) continue;
                    if (top[size_t(x)] < 0) top[size_t(x)] = y;
                    bottom[size_t(x)] = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            for (int x = left; x <= right; ++x) {
                ASSERT_GE(top[size_t(x)], 0) << "empty column " << x;
                if (x > left) {
                    EXPECT_LE(std::abs(top[size_t(x)] - top[size_t(x - 1)]), 1) << "step in the top edge at " << x;
                    EXPECT_LE(std::abs(bottom[size_t(x)] - bottom[size_t(x - 1)]), 1)
                        << "step in the bottom edge at " << x;
                }
            }

            // The walls stand centred on the cell edges: at a vertex column,
            // the T layers' feet step two rows each from T - 1 rows above the
            // vertex to T - 1 below it, so the front wall's foot, the bottom
            // of the picture there, lies T - 1 rows below the vertex (one
            // row less where the staircase of an odd thickness steps).
            int front = 0;
            for (int cy = 0; cy < map.Height; ++cy) {
                for (int cx = 0; cx < map.Width; ++cx) {
                    if (map.TileAt(cx, cy) == 0) continue;
                    bool inFront = true;
                    for (int k = 1; cx + k < map.Width && cy + k < map.Height; ++k) {
                        inFront = inFront && map.TileAt(cx + k, cy + k) == 0;
                    }
                    if (!inFront) continue;
                    const int vx = (cx - cy) * 32 + map.Height * 32;
                    const int vy = (cx + cy) * 16;
                    EXPECT_GE(bottom[size_t(vx)], vy + c.Thickness - 2) << "cell " << cx << "," << cy;
                    EXPECT_LE(bottom[size_t(vx)], vy + c.Thickness - 1) << "cell " << cx << "," << cy;
                    ++front;
                }
            }
            EXPECT_GT(front, 4);
        }

        if (c.Height <= 20) {
            // Low walls: the middle of every cell with no wall on its corners
            // shows the map's own background.
            int floors = 0;
            for (int cy = 0; cy + 1 < map.Height; ++cy) {
                for (int cx = 0; cx + 1 < map.Width; ++cx) {
                    if (map.TileAt(cx, cy) || map.TileAt(cx + 1, cy) || map.TileAt(cx, cy + 1) ||
                        map.TileAt(cx + 1, cy + 1)) {
                        continue;
                    }
                    const int x = (cx - cy) * 32 + map.Height * 32;
                    const int y = (cx + cy) * 16 + 16;
                    EXPECT_EQ(image.Alpha(x, y), 0) << "cell " << cx << "," << cy;
                    ++floors;
                }
            }
            EXPECT_GE(floors, 3);  // the middle of each room but the one with the short wall
        }
    }
}

// Adjacent Walls leaves out the shadow of a wall's end, where the next wall
// stands: no shadow square covers a wall of the map.
TEST_F(TiledMapRender, AdjacentWallShadowsLeaveTheWallsAlone) {
    const RgbaImage walls = Render({64, 3, ShadowType::NoShadows}, "walls");
    const RgbaImage shaded = Render({64, 3, ShadowType::AdjacentWalls}, "shaded");
    ASSERT_EQ(walls.Width, shaded.Width);
    ASSERT_EQ(walls.Height, shaded.Height);
    int shadow = 0;
    for (int y = 0; y < walls.Height; ++y) {
        for (int x = 0; x < walls.Width; ++x) {
            if (walls.Alpha(x, y) == 255) {
                ASSERT_TRUE(std::equal(walls.At(x, y), walls.At(x, y) + 4, shaded.At(x, y))) << x << "," << y;
            } else if (shaded.Alpha(x, y) == 255) {
                const uint8_t* p = shaded.At(x, y);
                ASSERT_EQ(p[0] + p[1] + p[2], 0) << "only black shadow squares are added, at " << x << "," << y;
                ++shadow;
            }
        }
    }
    EXPECT_GT(shadow, 100);
}

}  // namespace
}  // namespace tesmoral::exporter
