// Renders the example map with the map editor's own command-line renderer
// and compares it with the preview Tesmoral draws of the same room.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/floor_plan.h"
#include "engine/room_compositor.h"
#include "engine/tiled_writer.h"
#include "render/renderer.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/process_runner.h"
#include "tools/export_run.h"

namespace tesmoral::exporter {
namespace {

using testkit::RgbaImage;

struct RoomCase {
    int Height;
    int Thickness;
    ShadowType Shadows;
    std::string Plan;  // empty: the built-in room
    bool CutAway = false;
    int LowHeight = WallSettings::kMinHeight;
    bool FloorTexture = false;  // the wall texture on the floor too
};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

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

    struct Rendered {
        RgbaImage Map;      // tmxrasterizer's picture of the .tmx
        RgbaImage Preview;  // --preview
        engine::RoomPicture Room;  // the compositor's picture, with its cell positions
        engine::FloorPlan Plan;
        int MapHeight = 0;  // cells
        int Margin = 0;
    };

    // Exports tiles, tileset, map and preview with c and renders the map.
    Rendered Render(const RoomCase& c, const std::string& name) {
        ExportOptions options;
        options.Texture = texture_;
        options.OutDir = dir_.File(name + "-tiles");
        options.Settings.Height = c.Height;
        options.Settings.Thickness = c.Thickness;
        options.Settings.Shadows = c.Shadows;
        options.Format = OutputFormat::Png;
        options.TilesetFile = dir_.File(name + ".tsx");
        options.MapFile = dir_.File(name + ".tmx");
        options.PreviewFile = dir_.File(name + "-preview.png");
        options.CutAway = c.CutAway;
        options.LowHeight = c.LowHeight;
        if (c.FloorTexture) options.FloorTexture = texture_;
        Rendered out;
        out.Plan = engine::BuiltInRoom();
        if (!c.Plan.empty()) {
            options.PlanFile = dir_.File(name + ".txt");
            std::ofstream(options.PlanFile) << c.Plan;
            out.Plan = *engine::ParseFloorPlan(c.Plan).Plan;
        }
        RunExport(options);
        // (name.png is the tileset's atlas.)
        const std::string picture = dir_.File(name + "-map.png");
        const testkit::ProcessResult result = testkit::RunProcess(
            rasterizer_, {"--no-smoothing", options.MapFile, picture}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        out.Map = testkit::ReadPng(picture);
        out.Preview = testkit::ReadPng(options.PreviewFile);

        Renderer renderer;
        renderer.LoadTexture(texture_);
        ApplySettings(renderer, options.Settings);
        renderer.CreateWallSet();
        const Picture floor = c.FloorTexture ? renderer.imgImported : Picture{};
        const engine::TileSheet sheet = engine::MakeTileSheet(CaptureTileSet(renderer, KitOptions{c.LowHeight, &floor}));
        out.Room = engine::ComposeRoom(sheet, out.Plan, c.CutAway ? engine::WallView::CutAway : engine::WallView::Full);
        out.Margin = engine::MapMargin(sheet.Canvas, out.Plan);
        out.MapHeight = out.Plan.Height + 2 * out.Margin;
        return out;
    }

    testkit::TempDir dir_;
    std::string rasterizer_;
    std::string texture_;
};

constexpr const char* kKitPlan =
    "##########\n"
    "#....#...#\n"
    "D....W...D\n"
    "#....#...#\n"
    "###D###W##\n"
    " ........\n";

const std::vector<RoomCase>& Cases() {
    static const std::vector<RoomCase> cases = {
        {16, 1, ShadowType::NoShadows, ""},
        {20, 2, ShadowType::NoShadows, ".####\n.#..#\n##..#\n#..##\n####."},
        {64, 3, ShadowType::StandAlone, ""},
        {100, 15, ShadowType::NoShadows, "###\n#.#\n###\n"},
        {132, 16, ShadowType::AdjacentWalls, ""},
        {40, 6, ShadowType::StandAlone, "##.##\n.#.#.\n.###.\n"},
        {48, 8, ShadowType::StandAlone, "#.#.#\n.....\n#.###\n....#\n#.###\n"},  // posts, and posts beside walls
        // The room kit: doorways and windows in both straight walls, floor
        // inside and out, open ground; whole, and cut away.
        {64, 3, ShadowType::StandAlone, kKitPlan},
        {96, 8, ShadowType::AdjacentWalls, kKitPlan, true, 32, true},
        {24, 1, ShadowType::StandAlone, kKitPlan, true, 16},  // doorways without lintels
        {132, 16, ShadowType::NoShadows, kKitPlan, false, 132, true},
    };
    return cases;
}

// The preview is the compositor's picture, and wherever the map editor's
// rendering and the preview are both opaque they are the same pixel; in fact
// the two pictures hold exactly the same opaque pixels.
TEST_F(TiledMapRender, PreviewEqualsTheEditorsRendering) {
    for (const RoomCase& c : Cases()) {
        const std::string name = "room-" + std::to_string(c.Height) + "-" + std::to_string(c.Thickness) +
                                 (c.Plan == kKitPlan ? "-kit" : "") + (c.CutAway ? "-cut" : "");
        SCOPED_TRACE(name);
        const Rendered r = Render(c, name);
        ASSERT_EQ(r.Preview.Width, r.Room.Picture.Width);
        ASSERT_EQ(r.Preview.Height, r.Room.Picture.Height);
        ASSERT_TRUE(std::equal(r.Preview.Pixels.begin(), r.Preview.Pixels.end(), r.Room.Picture.Pixels.begin()));

        // Plan cell (0, 0) is map cell (margin, margin), whose centre the
        // editor draws at ((x - y) * 32 + map height * 32, (x + y) * 16 + 16).
        const int dx = r.MapHeight * 32 - r.Room.Origin.x;
        const int dy = 2 * r.Margin * 16 + 16 - r.Room.Origin.y;
        int both = 0;
        for (int y = 0; y < r.Preview.Height; ++y) {
            for (int x = 0; x < r.Preview.Width; ++x) {
                const int mx = x + dx;
                const int my = y + dy;
                ASSERT_TRUE(mx >= 0 && my >= 0 && mx < r.Map.Width && my < r.Map.Height) << "outside the map";
                const uint8_t* p = r.Preview.At(x, y);
                const uint8_t* m = r.Map.At(mx, my);
                ASSERT_EQ(p[3], m[3]) << x << "," << y;
                if (p[3] == 255) {
                    ASSERT_TRUE(std::equal(p, p + 4, m)) << x << "," << y;
                    ++both;
                }
            }
        }
        EXPECT_GT(both, 1000);
        // Nothing of the map lies outside the preview.
        int outside = 0;
        for (int y = 0; y < r.Map.Height; ++y) {
            for (int x = 0; x < r.Map.Width; ++x) {
                const int px = x - dx;
                const int py = y - dy;
                const bool inPreview = px >= 0 && py >= 0 && px < r.Preview.Width && py < r.Preview.Height;
                outside += !inPreview && r.Map.Alpha(x, y) != 0;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

// The shadows lie on a layer of their own under the walls: hiding it in the
// editor takes away only black shadow squares, and every pixel left is the
// full rendering's, so no shadow covers any part of a wall.
TEST_F(TiledMapRender, HidingTheShadowLayerLeavesEveryWallPixel) {
    for (const RoomCase& c : Cases()) {
        if (c.Shadows == ShadowType::NoShadows) continue;
        const std::string name = "hidden-" + std::to_string(c.Height) + "-" + std::to_string(c.Thickness) +
                                 (c.Plan == kKitPlan ? "-kit" : "") + (c.CutAway ? "-cut" : "");
        SCOPED_TRACE(name);
        const Rendered r = Render(c, name);
        // Both pictures without the floor, which lies under both layers.
        const auto rasterize = [&](const std::string& file, std::vector<std::string> hidden) {
            std::vector<std::string> args = {"--no-smoothing"};
            for (const std::string& layer : hidden) args.insert(args.end(), {"--hide-layer", layer});
            args.insert(args.end(), {dir_.File(name + ".tmx"), file});
            const testkit::ProcessResult result = testkit::RunProcess(rasterizer_, args, {"QT_QPA_PLATFORM=offscreen"});
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            return testkit::ReadPng(file);
        };
        const RgbaImage walls = rasterize(dir_.File(name + "-walls.png"), {"Shadows", "Floor"});
        const RgbaImage bare = rasterize(dir_.File(name + "-bare.png"), {"Floor"});
        ASSERT_EQ(walls.Width, r.Map.Width);
        ASSERT_EQ(walls.Height, r.Map.Height);
        ASSERT_EQ(bare.Width, r.Map.Width);
        ASSERT_EQ(bare.Height, r.Map.Height);
        int wallPixels = 0, shadowPixels = 0;
        for (int y = 0; y < walls.Height; ++y) {
            for (int x = 0; x < walls.Width; ++x) {
                const uint8_t* w = walls.At(x, y);
                const uint8_t* m = bare.At(x, y);
                if (w[3] != 0) {
                    ASSERT_TRUE(std::equal(w, w + 4, m)) << "wall pixel " << x << "," << y;
                    ++wallPixels;
                } else if (m[3] != 0) {
                    ASSERT_TRUE(m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 255) << "hidden pixel " << x << "," << y << ": " << int(m[0]) << " " << int(m[1]) << " " << int(m[2]) << " " << int(m[3]);
                    ++shadowPixels;
                }
            }
        }
        EXPECT_GT(wallPixels, 1000);
        EXPECT_GT(shadowPixels, 100);
    }
}

// Neighbouring walls join: between the centres of two neighbouring wall
// cells the wall stands on the whole ground line, and every pixel of the
// editor's picture is fully opaque or fully transparent.
TEST_F(TiledMapRender, WallsJoinWithoutGaps) {
    for (const RoomCase& c : Cases()) {
        const std::string name = "join-" + std::to_string(c.Height) + "-" + std::to_string(c.Thickness) +
                                 (c.Plan == kKitPlan ? "-kit" : "") + (c.CutAway ? "-cut" : "");
        SCOPED_TRACE(name);
        const Rendered r = Render(c, name);
        for (int i = 3; i < int(r.Map.Pixels.size()); i += 4) {
            ASSERT_TRUE(r.Map.Pixels[size_t(i)] == 0 || r.Map.Pixels[size_t(i)] == 255);
        }
        int joins = 0;
        for (int y = 0; y < r.Plan.Height; ++y) {
            for (int x = 0; x < r.Plan.Width; ++x) {
                if (!r.Plan.IsWall(x, y)) continue;
                const Point centre = r.Room.CellCentre(x, y);
                // Towards the neighbour down-right (x + 1, y) and down-left (x, y + 1).
                for (const int sx : {1, -1}) {
                    if (!r.Plan.IsWall(sx > 0 ? x + 1 : x, sx > 0 ? y : y + 1)) continue;
                    for (int i = 0; i <= 32; ++i) {
                        const int px = centre.x + sx * i - (sx < 0 ? 1 : 0);
                        const int py = centre.y + FloorDiv(i, 2) - 1;
                        ASSERT_EQ(r.Preview.Alpha(px, py), 255) << "gap at " << px << "," << py << " from cell " << x
                                                                << "," << y;
                    }
                    ++joins;
                }
            }
        }
        EXPECT_GT(joins, 4);
    }
}

}  // namespace
}  // namespace tesmoral::exporter
