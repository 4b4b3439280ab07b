#include "engine/room_layout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/room_compositor.h"
#include "engine/room_draw_choice.h"
#include "engine/room_draw_wide.h"
#include "render/kit_catalogue.h"
#include "tests/engine/engine_fixture.h"

namespace tesmoral::engine {
namespace {

using testkit::RenderedAt;
using testkit::Walls;

constexpr uint32_t kBackground = 0x12345678;  // no room pixel has this value: its alpha is not 0xFF

FloorPlan Plan(const std::vector<std::string>& rows) {
    FloorPlan plan(int32_t(rows.front().size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) plan.SetWall(int32_t(x), int32_t(y), rows[y][x] == '#');
    }
    return plan;
}

// The room picture's pixel (x, y) as DrawRoomPart writes it: 0xFF000000 |
// colour where opaque, kBackground elsewhere (also outside the picture).
uint32_t Expected(const RgbaPicture& picture, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height || !picture.Opaque(x, y)) return kBackground;
    const uint8_t* p = picture.At(x, y);
    return 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// The ways of drawing a room part: the one the program takes, and each of
// the two it takes it from where this processor runs it.
enum class Way { Chosen, Portable, Wide };

std::vector<Way> WaysHere() {
    std::vector<Way> ways{Way::Chosen, Way::Portable};
    if (WideRoomDrawAvailable()) ways.push_back(Way::Wide);
    return ways;
}

void Draw(Way way, const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area, uint32_t* pixels,
          ptrdiff_t stride) {
    TileInk ink;
    switch (way) {
        case Way::Chosen: DrawRoomPart(tiles, layout, ink, area, pixels, stride); break;
        case Way::Portable: DrawRoomPartPortable(tiles, layout, ink, area, pixels, stride); break;
        case Way::Wide:
            DrawRoomPartWide(TilesInArea(tiles, layout, area, RoomLayer::Walls),
                             TilesInArea(tiles, layout, area, RoomLayer::Shadows), area, pixels, stride);
            break;
    }
}

// Draws area with a stride wider than the area, and checks every pixel and
// that the padding stays untouched.
void CheckArea(Way way, const RenderedTileSet& tiles, const RoomLayout& layout, const RoomPicture& room,
               const Rect& area) {
    SCOPED_TRACE("way " + std::to_string(int(way)) + ", area " + std::to_string(area.left) + "," +
                 std::to_string(area.top) + " " + std::to_string(area.Width()) + "x" + std::to_string(area.Height()));
    const ptrdiff_t stride = area.Width() + 3;
    std::vector<uint32_t> pixels(size_t(stride) * size_t(area.Height()), kBackground);
    Draw(way, tiles, layout, area, pixels.data(), stride);
    for (int32_t y = 0; y < area.Height(); ++y) {
        for (int32_t x = 0; x < stride; ++x) {
            const uint32_t want = x < area.Width() ? Expected(room.Picture, area.left + x, area.top + y) : kBackground;
            ASSERT_EQ(pixels[size_t(y * stride + x)], want) << "at " << area.left + x << "," << area.top + y;
        }
    }
}

struct Case {
    WallSettings Settings;
    std::vector<std::string> Rows;
};

// Drawn straight from the strip, any part of the room is the compositor's
// picture: same size and origin, same opaque pixels in the same order.
TEST(RoomLayout, DrawsWhatTheCompositorDraws) {
    WallSettings longShadows = Walls(64, 5, ShadowType::StandAlone);
    longShadows.ShadowLength = 132;
    const Case cases[] = {
        {Walls(64, 3, ShadowType::StandAlone), {"#########", "#.#.#...#", "#...#..##", "#...#...#", "#########",
                                                "#...#...#", "#...##..#", "#.#.#...#", "#########"}},
        {longShadows, {"##", "##"}},
        {longShadows, {".####.", "...#..", ".##..#", ".###.#", "..####", ".###.#"}},  // all fifteen tiles
        {Walls(132, 16, ShadowType::AdjacentWalls), {".#.", "###", ".#.", "#.."}},
        {Walls(16, 1, ShadowType::NoShadows), {"##..", ".##.", "..##"}},
        {Walls(90, 7, ShadowType::StandAlone), {"#.#"}},  // posts only
        {Walls(64, 16, ShadowType::StandAlone), {"#.#.#", ".....", "#.###"}},  // posts beside walls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Settings.Height) + "/" + std::to_string(c.Settings.Thickness));
        const auto renderer = RenderedAt(c.Settings);
        const FloorPlan plan = Plan(c.Rows);
        const RenderedTileSet tiles = CaptureTileSet(*renderer);
        const RoomPicture room = ComposeRoom(tiles, plan);
        const RoomLayout layout = LayOutRoom(tiles, plan);
        EXPECT_EQ(layout.Width, room.Picture.Width);
        EXPECT_EQ(layout.Height, room.Picture.Height);
        EXPECT_EQ(layout.Origin, room.Origin);
        EXPECT_EQ(layout.CellCentre(1, 0), room.CellCentre(1, 0));

        for (const Way way : WaysHere()) {
            CheckArea(way, tiles, layout, room, Rect{0, 0, layout.Width, layout.Height});
            // A part inside, one that reaches beyond the picture on every
            // side, a band of rows as the sandbox draws them, and one wider
            // than 4096 pixels (more than 64 words of a row).
            CheckArea(way, tiles, layout, room, Rect{7, 5, layout.Width / 2 + 3, layout.Height / 2 + 1});
            CheckArea(way, tiles, layout, room, Rect{-20, -9, layout.Width + 13, layout.Height + 30});
            CheckArea(way, tiles, layout, room, Rect{-3, 40, layout.Width - 5, 104});
            CheckArea(way, tiles, layout, room, Rect{-4170, 30, layout.Width + 9, 60});
            // Every column a part may start in, relative to the words of
            // ink: each run of new pixels then starts and ends at every
            // place within a word.
            for (int32_t shift = 1; shift < 64; ++shift) {
                CheckArea(way, tiles, layout, room, Rect{-shift, 0, layout.Width - shift / 3, layout.Height});
            }
        }
    }
}

// The room kit drawn for a viewer: the floor first (DrawRoomFloor), then
// the walls, doorways and windows, whole or cut away: the compositor's
// picture, pixel for pixel, on every part.
TEST(RoomLayout, DrawsTheKitAsTheCompositorDraws) {
    const FloorPlan plan = *ParseFloorPlan(
                                "##########\n"
                                "#....#...#\n"
                                "D....W...D\n"
                                "#....#...#\n"
                                "###D###W##\n"
                                " ........\n")
                                .Plan;
    for (const WallSettings& settings : {Walls(64, 3, ShadowType::StandAlone), Walls(100, 9, ShadowType::AdjacentWalls)}) {
        const RenderedTileSet tiles = CaptureTileSet(*RenderedAt(settings));
        for (const WallView view : {WallView::Full, WallView::CutAway}) {
            SCOPED_TRACE(std::to_string(settings.Height) + (view == WallView::CutAway ? " cut away" : ""));
            const RoomPicture room = ComposeRoom(tiles, plan, view);
            const RoomLayout layout = LayOutRoom(tiles, plan, view);
            EXPECT_FALSE(layout.Floors.empty());
            ASSERT_EQ(layout.Width, room.Picture.Width);
            // The whole picture, and parts whose edges cut through cells.
            for (const Rect& area : {Rect{0, 0, layout.Width, layout.Height}, Rect{-5, 37, layout.Width - 40, 101},
                                     Rect{13, 20, layout.Width - 7, layout.Height - 3}}) {
                const ptrdiff_t stride = area.Width() + 3;
                std::vector<uint32_t> pixels(size_t(stride) * size_t(area.Height()), kBackground);
                TileInk ink;
                DrawRoomFloor(tiles, layout, area, pixels.data(), stride);
                DrawRoomPart(tiles, layout, ink, area, pixels.data(), stride);
                for (int32_t y = 0; y < area.Height(); ++y) {
                    for (int32_t x = 0; x < stride; ++x) {
                        const uint32_t want =
                            x < area.Width() ? Expected(room.Picture, area.left + x, area.top + y) : kBackground;
                        ASSERT_EQ(pixels[size_t(y * stride + x)], want) << "at " << area.left + x << "," << area.top + y;
                    }
                }
            }
        }
    }
}

// A set without the low twins (a viewer that shows no low wall leaves them
// out) lays a cut-away room out with its full pieces, and one that ends
// with the post draws doorways and windows as straight walls and no floor.
TEST(RoomLayout, ASetWithoutSomePiecesDrawsWhatItHas) {
    const FloorPlan plan = *ParseFloorPlan("#D#\n#.#\n#W#\n", PlanRules::Sketch).Plan;
    const auto renderer = RenderedAt(Walls(48, 4, ShadowType::StandAlone));
    KitOptions noTwins;
    noTwins.LowTwins = false;
    const RenderedTileSet tiles = CaptureTileSet(*renderer, noTwins);
    ASSERT_EQ(tiles.Count(), kFloorTile);
    EXPECT_FALSE(tiles.IsKit());
    const auto numbers = [](const RoomLayout& layout) {
        std::vector<int> numbers;
        for (const PlacedTile& placed : layout.Tiles) numbers.push_back(placed.Tile);
        return numbers;
    };
    EXPECT_EQ(numbers(LayOutRoom(tiles, plan, WallView::CutAway)), numbers(LayOutRoom(tiles, plan, WallView::Full)));
    const RenderedTileSet kit = CaptureTileSet(*renderer);
    EXPECT_NE(numbers(LayOutRoom(kit, plan, WallView::CutAway)), numbers(LayOutRoom(kit, plan, WallView::Full)));
    // Without the doorways and windows (a room that has none asks for
    // none), a low window stands in as the low straight wall.
    KitOptions noOpenings;
    noOpenings.Openings = false;
    const RenderedTileSet withoutOpenings = CaptureTileSet(*renderer, noOpenings);
    EXPECT_FALSE(withoutOpenings.Has(kWindowLeftTile));
    EXPECT_TRUE(withoutOpenings.Has(LowTwinOf(2)));
    EXPECT_FALSE(withoutOpenings.IsKit());
    const std::vector<int> cut = numbers(LayOutRoom(withoutOpenings, plan, WallView::CutAway));
    EXPECT_NE(std::find(cut.begin(), cut.end(), LowTwinOf(2)), cut.end());
    for (const int k : cut) EXPECT_TRUE(withoutOpenings.Has(k)) << k;

    std::vector<RenderedTile> walls;
    for (int k = 1; k <= kSetTileCount; ++k) walls.push_back(kit.Tile(k));
    const RenderedTileSet bare(kit.Settings(), kit.Canvas(), walls);
    const RoomLayout layout = LayOutRoom(bare, plan);
    EXPECT_TRUE(layout.Floors.empty());
    for (const PlacedTile& placed : layout.Tiles) EXPECT_LE(placed.Tile, kSetTileCount);
    std::vector<uint32_t> pixels(size_t(layout.Width) * size_t(layout.Height), kBackground);
    TileInk ink;
    DrawRoomFloor(bare, layout, Rect{0, 0, layout.Width, layout.Height}, pixels.data(), layout.Width);
    DrawRoomPart(bare, layout, ink, Rect{0, 0, layout.Width, layout.Height}, pixels.data(), layout.Width);
    // The straight walls stand where the doorway and window were: the same
    // picture as the plan with plain walls there.
    const RoomPicture plain = ComposeRoom(bare, *ParseFloorPlan("###\n# #\n###\n").Plan);
    ASSERT_EQ(plain.Picture.Width, layout.Width);
    for (int32_t y = 0; y < layout.Height; ++y) {
        for (int32_t x = 0; x < layout.Width; ++x) {
            ASSERT_EQ(pixels[size_t(y * layout.Width + x)], Expected(plain.Picture, x, y)) << x << "," << y;
        }
    }
}

// The wide way is tested only where this processor runs it: say so when it
// is not, rather than pass in silence.
TEST(RoomLayout, WideWayRunsHere) {
    if (!WideRoomDrawAvailable()) GTEST_SKIP() << "this processor has no AVX-512 F and BW: only the portable way was tested";
    SUCCEED();
}

// TESMORAL_SIMD=portable forces the portable way; anything else leaves the
// choice to the processor.
TEST(RoomLayout, DrawingWayFollowsTheProcessorUnlessForcedPortable) {
    struct Choice {
        std::optional<std::string_view> Simd;
        bool Wide;
        RoomDrawWay Way;
    };
    const Choice choices[] = {
        {std::nullopt, true, RoomDrawWay::Wide},       {std::nullopt, false, RoomDrawWay::Portable},
        {"portable", true, RoomDrawWay::Portable},     {"portable", false, RoomDrawWay::Portable},
        {"", true, RoomDrawWay::Wide},                 {"wide", false, RoomDrawWay::Portable},
    };
    for (const Choice& c : choices) EXPECT_EQ(RoomDrawFor(c.Simd, c.Wide), c.Way) << c.Simd.value_or("(unset)");
    const char* simd = std::getenv("TESMORAL_SIMD");
    EXPECT_EQ(ChosenRoomDraw(), RoomDrawFor(simd ? std::optional<std::string_view>(simd) : std::nullopt,
                                            WideRoomDrawAvailable()));
}

TEST(RoomLayout, BeforeTheFirstPassNothingIsDrawn) {
    const RenderedTileSet tiles = CaptureTileSet(Renderer());
    EXPECT_TRUE(tiles.Empty());
    const RoomLayout layout = LayOutRoom(tiles, Plan({"#.##"}));
    EXPECT_TRUE(layout.Tiles.empty());
    for (const Way way : WaysHere()) {
        std::vector<uint32_t> pixels(64 * 32, kBackground);
        Draw(way, tiles, layout, Rect{0, 0, 64, 32}, pixels.data(), 64);
        for (const uint32_t pixel : pixels) ASSERT_EQ(pixel, kBackground);
    }
}

}  // namespace
}  // namespace tesmoral::engine
