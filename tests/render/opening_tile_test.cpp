// The doorway and the window: a straight wall (tile 1 or 2) with an opening
// through its whole thickness, and its shadow with the light through it.

#include "render/opening_tile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "render/tile_set.h"
#include "render/tile_set_render.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::DistinctTexture;
using testkit::TexelColour;

struct Case {
    int32_t h, t, s;
    ShadowType shadows;
};
// The lowest and highest walls, the thinnest and thickest, an odd T, each
// shadow type; 31 and 33 lie either side of the lowest doorway with a lintel.
constexpr Case kCases[] = {
    {16, 1, 32, ShadowType::StandAlone},     {16, 16, 132, ShadowType::AdjacentWalls},
    {132, 1, 132, ShadowType::AdjacentWalls}, {132, 16, 32, ShadowType::StandAlone},
    {31, 3, 40, ShadowType::NoShadows},      {33, 7, 90, ShadowType::StandAlone},
    {64, 2, 60, ShadowType::AdjacentWalls},  {77, 11, 50, ShadowType::NoShadows},
};
constexpr OpeningKind kKinds[] = {OpeningKind::Doorway, OpeningKind::Window};
constexpr int kStraightTiles[] = {1, 2};

std::string Name(const Case& c, OpeningKind kind, int tile) {
    const char* shadow = c.shadows == ShadowType::NoShadows       ? "no shadows"
                         : c.shadows == ShadowType::StandAlone ? "stand alone"
                                                               : "adjacent walls";
    return std::string(kind == OpeningKind::Doorway ? "doorway" : "window") + " in tile " + std::to_string(tile) +
           ", H " + std::to_string(c.h) + ", T " + std::to_string(c.t) + ", S " + std::to_string(c.s) + ", " + shadow;
}

// One pass, the straight wall it made and the opening drawn from it.
struct Drawn {
    RenderedTile straight;
    Surface piece;
    OpeningSpan opening;
};
Drawn Draw(const Case& c, OpeningKind kind, int tile) {
    Renderer renderer;
    RenderWallSet(renderer, DistinctTexture(c.h), WallSettings{c.h, c.t, c.s, c.shadows});
    return Drawn{CaptureTileSet(renderer).Tile(tile), DrawOpeningTile(renderer, kind, tile), OpeningOf(kind, c.h)};
}

// Strip j of layer i of a straight wall's face: its left column and top row
// in the tile (the right-facing face climbs a row per strip from row 15, the
// left-facing one descends from row 0; each layer lies 2 columns across and
// a row down).
struct StripPlace {
    int32_t left, top;
};
StripPlace PlaceOf(int tile, int32_t t, int32_t i, int32_t j) {
    return tile == 1 ? StripPlace{2 * i + 2 * j, 15 + i - j} : StripPlace{2 * t - 2 - 2 * i + 2 * j, i + j};
}

// What the face shows at (x, y), worked out pixel by pixel: the texel of the
// last layer whose strip covers the pixel with a row that is not left out.
std::optional<Colour> FaceTexel(int tile, int32_t t, int32_t h, const OpeningSpan& o, int32_t x, int32_t y) {
    for (int32_t i = t - 1; i >= 0; --i) {
        const int32_t xi = x - PlaceOf(tile, t, i, 0).left;
        if (xi < 0 || xi >= 32) continue;
        const int32_t row = y - PlaceOf(tile, t, i, xi / 2).top;
        if (row < 0 || row >= h || o.LeavesOut(xi / 2, row)) continue;
        return TexelColour(xi, row);
    }
    return std::nullopt;
}

// Whether a left-out row of an opening strip of some layer lies on (x, y):
// the opening's outline in the tile.
bool InOpening(int tile, int32_t t, int32_t h, const OpeningSpan& o, int32_t x, int32_t y) {
    for (int32_t i = 0; i < t; ++i) {
        const int32_t xi = x - PlaceOf(tile, t, i, 0).left;
        if (xi < 0 || xi >= 32) continue;
        const int32_t row = y - PlaceOf(tile, t, i, xi / 2).top;
        if (row >= 0 && row < h && o.LeavesOut(xi / 2, row)) return true;
    }
    return false;
}

template <typename Check>
void ForEachPiece(Check check) {
    for (const Case& c : kCases) {
        for (OpeningKind kind : kKinds) {
            for (int tile : kStraightTiles) {
                SCOPED_TRACE(Name(c, kind, tile));
                check(c, kind, tile, Draw(c, kind, tile));
            }
        }
    }
}

// Every wall pixel is the face projection's, with the opening's rows left
// out: the jambs, the sill and the lintel are the texels of the strips of
// the layers behind, where no later layer covers them any more; where no
// strip is left, no wall.
TEST(OpeningTile, IsTheFaceWithTheOpeningLeftOut) {
    ForEachPiece([](const Case& c, OpeningKind, int tile, const Drawn& d) {
        ASSERT_EQ(d.piece.Width(), d.straight.Width);
        ASSERT_EQ(d.piece.Height(), d.straight.Height);
        for (int32_t y = 0; y < d.piece.Height(); ++y) {
            for (int32_t x = 0; x < d.piece.Width(); ++x) {
                const auto texel = FaceTexel(tile, c.t, c.h, d.opening, x, y);
                const Cell cell = d.piece.CellAt(x, y);
                if (texel) {
                    ASSERT_EQ(cell, InkCell(*texel)) << x << "," << y;
                } else {
                    ASSERT_FALSE(IsWallCell(cell)) << x << "," << y;
                }
            }
        }
        // No texel of the left-out rows of the opening's texture columns shows anywhere.
        for (int32_t y = 0; y < d.piece.Height(); ++y) {
            for (int32_t x = 0; x < d.piece.Width(); ++x) {
                const Cell cell = d.piece.CellAt(x, y);
                if (!IsWallCell(cell)) continue;
                const int32_t column = int32_t(RedOf(ColourOf(cell))) - 0x40;
                const int32_t row = GreenOf(ColourOf(cell));
                ASSERT_FALSE(d.opening.LeavesOut(column / 2, row)) << x << "," << y;
            }
        }
    });
}

// Outside the opening's outline the piece is the straight wall of the same
// pass, cell for cell, but for shadow squares that the light through the
// opening turns into plain ground.
TEST(OpeningTile, IsTheStraightWallOutsideTheOpening) {
    ForEachPiece([](const Case& c, OpeningKind, int tile, const Drawn& d) {
        int inside = 0;
        for (int32_t y = 0; y < d.piece.Height(); ++y) {
            for (int32_t x = 0; x < d.piece.Width(); ++x) {
                if (InOpening(tile, c.t, c.h, d.opening, x, y)) {
                    ++inside;
                    continue;
                }
                const Cell cell = d.piece.CellAt(x, y);
                const Cell wall = d.straight.CellAt(x, y);
                if (cell == wall) continue;
                ASSERT_TRUE(IsShadowCell(wall)) << x << "," << y;
                ASSERT_EQ(cell, PlainCell(kWhite)) << x << "," << y;
            }
        }
        EXPECT_GT(inside, 0);
    });
}

// The foot of the front layer's opening strips stands on the ground that
// shows through a doorway (no strip of a layer behind reaches that low);
// in the straight wall the same pixels are the wall's foot. One layer thick,
// a window shows what lies behind at every row of its opening, and the wall
// right above and below it.
TEST(OpeningTile, ShowsTheGroundThroughTheOpening) {
    ForEachPiece([](const Case& c, OpeningKind kind, int tile, const Drawn& d) {
        const OpeningSpan& o = d.opening;
        for (int32_t j = o.FirstStrip; j < o.EndStrip; ++j) {
            const StripPlace front = PlaceOf(tile, c.t, c.t - 1, j);
            for (int32_t dx = 0; dx < 2; ++dx) {
                const int32_t x = front.left + dx;
                if (kind == OpeningKind::Doorway) {
                    const int32_t foot = front.top + c.h - 1;
                    EXPECT_TRUE(IsWallCell(d.straight.CellAt(x, foot))) << x << "," << foot;
                    EXPECT_FALSE(HasInk(d.piece.CellAt(x, foot))) << x << "," << foot;
                } else if (c.t == 1) {
                    for (int32_t row = o.TopRow; row < o.BottomRow; ++row)
                        EXPECT_FALSE(HasInk(d.piece.CellAt(x, front.top + row))) << x << "," << front.top + row;
                    EXPECT_TRUE(IsWallCell(d.piece.CellAt(x, front.top + o.TopRow - 1)));
                    EXPECT_TRUE(IsWallCell(d.piece.CellAt(x, front.top + o.BottomRow)));
                }
            }
        }
    });
}

// The jamb facing the viewer and the top of the window's sill are the
// texels of the layer behind the front one, at pixels where the straight
// wall shows the front layer: the opening shows the wall's thickness. The
// jamb is the first solid strip past the opening in the direction the later
// layers leave uncovered: after it for the right-facing wall, before it for
// the left-facing one, as the end of each wall shows.
TEST(OpeningTile, ShowsTheThicknessInTheJambAndTheSill) {
    ForEachPiece([](const Case& c, OpeningKind kind, int tile, const Drawn& d) {
        if (c.t < 2) return;  // one layer has no thickness to show
        const OpeningSpan& o = d.opening;
        const int32_t behind = c.t - 2;
        const auto expectLayerBehind = [&](int32_t strip, int32_t row, const char* what) {
            const StripPlace at = PlaceOf(tile, c.t, behind, strip);
            const int32_t x = at.left;
            const int32_t y = at.top + row;
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_TRUE(InOpening(tile, c.t, c.h, o, x, y));
            EXPECT_EQ(d.piece.CellAt(x, y), InkCell(TexelColour(2 * strip, row)));
            EXPECT_NE(d.straight.CellAt(x, y), d.piece.CellAt(x, y));
        };
        // A row of the jamb two rows below an opening row of the front layer.
        const int32_t jambRow = std::min(c.h, o.BottomRow + 2) - 1;
        expectLayerBehind(tile == 1 ? o.EndStrip : o.FirstStrip - 1, jambRow, "jamb");
        if (kind == OpeningKind::Window) {
            expectLayerBehind((o.FirstStrip + o.EndStrip) / 2, o.BottomRow, "sill");
        }
    });
}

// The rows of the opening strips' feet on the side the shadow falls (the
// front foot of the right-facing wall, the back foot of the left-facing
// one) keep no shadow square: the light falls through there. The rows of
// the solid strips either side keep the straight wall's shadow.
TEST(OpeningTile, LetsTheLightThroughTheShadow) {
    ForEachPiece([](const Case& c, OpeningKind, int tile, const Drawn& d) {
        const auto footRow = [&](int32_t j) {
            const StripPlace at = PlaceOf(tile, c.t, tile == 1 ? c.t - 1 : 0, j);
            return at.top + c.h - 1;
        };
        const auto squares = [](const auto& cellAt, int32_t width, int32_t y) {
            int n = 0;
            for (int32_t x = 0; x < width; ++x) n += IsShadowCell(cellAt(x, y)) ? 1 : 0;
            return n;
        };
        const auto pieceAt = [&](int32_t x, int32_t y) { return d.piece.CellAt(x, y); };
        const auto wallAt = [&](int32_t x, int32_t y) { return d.straight.CellAt(x, y); };
        const int32_t w = d.piece.Width();
        for (int32_t j = d.opening.FirstStrip; j < d.opening.EndStrip; ++j) {
            const int32_t y = footRow(j);
            EXPECT_EQ(squares(wallAt, w, y) > 0, c.shadows != ShadowType::NoShadows) << y;
            EXPECT_EQ(squares(pieceAt, w, y), 0) << y;
        }
        for (int32_t j : {d.opening.FirstStrip - 1, d.opening.EndStrip}) {
            const int32_t y = footRow(j);
            EXPECT_EQ(squares(pieceAt, w, y), squares(wallAt, w, y)) << y;
            if (c.shadows != ShadowType::NoShadows) {
                EXPECT_GT(squares(pieceAt, w, y), 0) << y;
            }
            for (int32_t x = 0; x < w; ++x) {
                ASSERT_EQ(IsShadowCell(d.piece.CellAt(x, y)), IsShadowCell(d.straight.CellAt(x, y))) << x << "," << y;
            }
        }
    });
}

// Below H 32 a doorway is a gap between its jambs, open to the top: one
// layer thick, nothing of the wall stands in the opening's columns. From
// H 32 on the lintel's front stands there on the wall's top rows.
TEST(OpeningTile, LowDoorwayIsAGapOpenToTheTop) {
    for (int32_t h : {16, 31, 32, 132}) {
        for (int tile : kStraightTiles) {
            const Case c{h, 1, 32, ShadowType::StandAlone};
            SCOPED_TRACE(Name(c, OpeningKind::Doorway, tile));
            const Drawn d = Draw(c, OpeningKind::Doorway, tile);
            const bool lintel = h >= kLowestDoorwayWithLintel;
            for (int32_t j = d.opening.FirstStrip; j < d.opening.EndStrip; ++j) {
                const StripPlace at = PlaceOf(tile, 1, 0, j);
                int wall = 0;
                for (int32_t y = 0; y < d.piece.Height(); ++y)
                    for (int32_t x = at.left; x < at.left + 2; ++x) wall += IsWallCell(d.piece.CellAt(x, y)) ? 1 : 0;
                EXPECT_EQ(wall, lintel ? 2 * d.opening.TopRow : 0) << j;
                if (lintel) {
                    EXPECT_EQ(d.piece.CellAt(at.left, at.top), InkCell(TexelColour(2 * j, 0))) << j;
                }
            }
        }
    }
}

TEST(OpeningTile, IsEmptyBeforeTheFirstPass) {
    const Renderer renderer;
    for (OpeningKind kind : kKinds) {
        for (int tile : kStraightTiles) {
            const Surface piece = DrawOpeningTile(renderer, kind, tile);
            EXPECT_EQ(piece.Width(), 0);
            EXPECT_EQ(piece.Height(), 0);
        }
    }
}

TEST(OpeningTile, GoesOnlyIntoTheStraightWalls) {
    Renderer renderer;
    RenderWallSet(renderer, DistinctTexture(40), WallSettings{40, 4, 32, ShadowType::StandAlone});
    for (int tile : {0, 3, 16}) {
        EXPECT_THROW(DrawOpeningTile(renderer, OpeningKind::Doorway, tile), std::invalid_argument) << tile;
    }
}

}  // namespace
}  // namespace tesmoral
