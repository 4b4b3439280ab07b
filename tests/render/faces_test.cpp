/*
 * Checks how a wall face is projected from the scaled texture, and how that texture is made. A
 * face is drawn in T layers of two-column strips, each strip shifted by one row from its
 * neighbour, and later layers cover earlier ones. Draw sets the three registers that choose a
 * face, runs the matching renderer method and returns the surface it wrote; the tests then compare
 * cells with FaceCell, texel positions or a bounding box. The texture tests go one step back and
 * follow imgImported through RescaleTexture into imgConverted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <string>

#include "render/render_error.h"
#include "render/renderer.h"
#include "tests/render/textured_renderer.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

using testkit::Configure;
using testkit::FaceCell;
using testkit::Settings;
using testkit::TexelColour;

// The six uses of the face projection: the two full faces of a pass and the
// four half faces of the half walls.
struct FaceUse {
    const char* name;
    bool rightFacing;
    // 0 draws a full face into its own surface; 1 and 2 draw half faces into WorkImage, reading
    // the texture from column 14 and from column 0.
    int32_t faceMode;
    // A strip is two columns wide, so 16 strips use all 32 texture columns and 9 strips use 18.
    int32_t stripCount;
    // Row where strip 0 of the first layer starts. Right-facing strips climb one row each and need
    // stripCount - 1 rows above strip 0, so 16 strips take 15 and 9 strips take 8. Left-facing
    // strips descend and start at 0.
    int32_t faceTop;
};

constexpr FaceUse kUses[] = {
    {"full right-facing", true, 0, 16, 15}, {"full left-facing", false, 0, 16, 0},
    {"half wall 1", true, 2, 9, 8},         {"half wall 2", false, 2, 9, 0},
    {"half wall 3", true, 1, 9, 8},         {"half wall 4", false, 1, 9, 0},
};

// T = 1 has a single layer and T = 2 is the smallest thickness where one layer covers another.
constexpr Settings kSizes[] = {
    {16, 1, 0, ShadowType::NoShadows},
    {16, 2, 0, ShadowType::NoShadows},
    {64, 3, 32, ShadowType::StandAlone},
    {100, 7, 50, ShadowType::StandAlone},
    {132, 16, 132, ShadowType::StandAlone},
};

// The registers must be set before the call, which reads them. The result is a reference into r,
// so a later draw to the same surface changes it; copy it to keep it.
Surface& Draw(Renderer& r, const FaceUse& use) {
    r.FaceMode = FaceModeValue{use.faceMode};
    r.StripCount = use.stripCount;
    r.FaceTop = use.faceTop;
    if (use.rightFacing) {
        r.DrawFullRFWall();
    } else {
        r.DrawFullLFWall();
    }
    if (use.faceMode != 0) return r.WorkImage;
    return use.rightFacing ? r.imgRFWall : r.imgLFWall;
}

Rect InkBounds(const Surface& s) {
    // Starts inverted, so the first ink cell sets all four sides. A surface without ink returns
    // this box, with left and top beyond right and bottom.
    Rect box{s.Width(), s.Height(), 0, 0};
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x)
            if (HasInk(s.CellAt(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

std::string Describe(const FaceUse& use, const Settings& s) {
    return std::string(use.name) + " T=" + std::to_string(s.t) + " H=" + std::to_string(s.h);
}

TEST(FacesProjection, EveryPixelShowsTheTexelOfTheLastLayerCoveringIt) {
    for (const Settings& size : kSizes) {
        for (const FaceUse& use : kUses) {
            SCOPED_TRACE(Describe(use, size));
            Renderer r;
            Configure(r, size);
            const Surface& target = Draw(r, use);
            const int32_t sx = use.faceMode == 1 ? 14 : 0;
            int mismatches = 0;
            for (int32_t y = 0; y < target.Height(); ++y)
                for (int32_t x = 0; x < target.Width(); ++x) {
                    // FaceCell answers for positions outside the face too, so a stray write fails
                    // just as a missing one does.
                    const Cell want = FaceCell(use.rightFacing, size.t, size.h, use.stripCount, use.faceTop, sx, x, y);
                    // Reports the first five differing pixels and goes on counting, which keeps
                    // the output short when a whole face is shifted.
                    if (target.CellAt(x, y) != want && mismatches++ < 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(FacesProjection, BoundingBoxOfEachUse) {
    for (const Settings& size : kSizes) {
        for (const FaceUse& use : kUses) {
            SCOPED_TRACE(Describe(use, size));
            Renderer r;
            Configure(r, size);
            const Rect box = InkBounds(Draw(r, use));
            const int32_t t = size.t, h = size.h;
            // The last of n strips in T layers ends at column 2 * (T - 1) + 2 * (n - 1) + 2, and
            // the face is H + (T - 1) + (n - 1) rows high. For n = 16 that is 2 * T + 30 by H + T
            // + 14; for n = 9 it is 2 * T + 16 by H + T + 7.
            const Rect want = use.faceMode == 0 ? Rect{0, 0, 2 * t + 30, h + t + 14} : Rect{0, 0, 2 * t + 16, h + t + 7};
            EXPECT_EQ(box, want);
            // Every face fits the tile rectangle, with rows V - 1 and V never reached.
            EXPECT_LE(box.right, 2 * t + size.s + 35);
            EXPECT_LE(box.bottom, h + t + 15 - 1);
        }
    }
    Renderer r;
    Configure(r, {132, 16, 132, ShadowType::StandAlone});
    // Largest setting: 2 * 16 + 30 = 62 columns and 132 + 16 + 14 = 162 rows.
    EXPECT_EQ(InkBounds(Draw(r, kUses[0])), (Rect{0, 0, 62, 162}));
}

TEST(FacesProjection, SingleLayerRightFacingStrips) {
    Renderer r;
    Configure(r, {16, 1, 0, ShadowType::NoShadows});
    const Surface& face = Draw(r, kUses[0]);
    for (int32_t j = 0; j < 16; ++j) {
        SCOPED_TRACE(j);
        for (int32_t c = 0; c < 2; ++c) {
            const int32_t x = 2 * j + c;
            // For the last strip the row above would be 14 - 15 = -1, outside the surface.
            if (j < 15) {
                EXPECT_FALSE(HasInk(face.CellAt(x, 14 - j)));
            }
            // With one layer nothing is covered, so strip j shows its 16 texture rows whole, from
            // row 15 - j to row 30 - j.
            EXPECT_EQ(face.Pixel(x, 15 - j), TexelColour(x, 0));
            EXPECT_EQ(face.Pixel(x, 30 - j), TexelColour(x, 15));
            EXPECT_FALSE(HasInk(face.CellAt(x, 31 - j)));
        }
    }
    EXPECT_EQ(InkBounds(face), (Rect{0, 0, 32, 31}));
}

TEST(FacesProjection, LaterLayersCoverEarlierOnes) {
    struct Case {
        bool rightFacing;
        int32_t x, y;
        // At (2, 16) both layers of the right-facing face have a texel: strip 1 of layer 0 would
        // show (2, 2), but strip 0 of layer 1 starts on that row and puts (0, 0) there. Column 34
        // is the first one past a face of 2 * 2 + 30 columns.
        int32_t texX, texY;  // -1: not written
    };
    const Case cases[] = {
        {true, 2, 14, 2, 0},   // layer 0, strip 1
        {true, 2, 16, 0, 0},   // layer 1, strip 0
        {false, 2, 0, 0, 0},   // layer 0, strip 0
        {false, 0, 1, 0, 0},   // layer 1, strip 0
        {false, 2, 16, 2, 14}, // layer 1, strip 1
        {false, 34, 16, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Renderer r;
        Configure(r, {16, 2, 0, ShadowType::NoShadows});
        const Surface& face = Draw(r, kUses[c.rightFacing ? 0 : 1]);
        if (c.texX < 0) {
            EXPECT_EQ(face.CellAt(c.x, c.y), PlainCell(kWhite));
        } else {
            EXPECT_EQ(face.CellAt(c.x, c.y), InkCell(TexelColour(c.texX, c.texY)));
        }
    }
}

TEST(FacesProjection, HalfFaceFromColumn14CopiesColumns14To31) {
    Renderer r;
    Configure(r, {32, 1, 0, ShadowType::NoShadows});
    const Surface& face = Draw(r, kUses[4]);  // right-facing, FaceMode 1, FaceTop 8
    // Strip 0 starts at row 8, strip 8 at row 0.
    EXPECT_EQ(face.Pixel(0, 8), TexelColour(14, 0));
    // Strip j reads columns 14 + 2 * j and 15 + 2 * j, so the ninth strip ends on column 31, the
    // last one of the texture.
    EXPECT_EQ(face.Pixel(1, 8), TexelColour(15, 0));
    EXPECT_EQ(face.Pixel(16, 0), TexelColour(30, 0));
    EXPECT_EQ(face.Pixel(17, 31), TexelColour(31, 31));
    EXPECT_FALSE(HasInk(face.CellAt(18, 0)));
}

TEST(FacesProjection, ReadsTheScrollBarPositionsNotTheMirrors) {
    // The first render of a first open: the mirrors are still 0 while the
    // bars stand at 16 and 1.
    Renderer r;
    Configure(r, {16, 1, 0, ShadowType::NoShadows});
    // Only the mirrors are cleared. A face built from them would have no layers and no rows, while
    // the bars still give 32 by 31.
    r.SetWallHeightValue(0);
    r.SetWallThicknessValue(0);
    EXPECT_EQ(InkBounds(Draw(r, kUses[0])), (Rect{0, 0, 32, 31}));
    EXPECT_EQ(InkBounds(Draw(r, kUses[1])), (Rect{0, 0, 32, 31}));
}

TEST(FacesProjection, WritesOnlyItsStripsAndRepeatsExactly) {
    Renderer r;
    Configure(r, {64, 3, 32, ShadowType::StandAlone});
    const Colour marker = MakeColour(1, 2, 3);
    r.WorkImage.SetBrushColor(marker);
    // A marked background shows cells that a draw cleared or overwrote outside its strips, which
    // white would hide.
    r.WorkImage.FillRect(r.WorkImage.ClientRect());
    Draw(r, kUses[3]);
    // A copy, because the second draw goes into the same surface.
    const Surface once = r.WorkImage;
    Draw(r, kUses[3]);
    int untouched = 0;
    for (int32_t y = 0; y < once.Height(); ++y)
        for (int32_t x = 0; x < once.Width(); ++x) {
            ASSERT_EQ(r.WorkImage.CellAt(x, y), once.CellAt(x, y));
            const bool inFace = testkit::FaceTexel(false, 3, 64, 9, 0, 0, x, y).has_value();
            if (!inFace) {
                ASSERT_EQ(once.CellAt(x, y), PlainCell(marker)) << x << "," << y;
                ++untouched;
            }
        }
    // Guards against a loop that found no cell outside the face and so checked nothing there.
    EXPECT_GT(untouched, 0);
}

// The scaled texture that the faces are projected from.
TEST(FacesTexture, RescaleFollowsTheWallHeight) {
    Renderer r;
    Picture small;
    small.Width = 8;
    small.Height = 8;
    // The first component holds the pixel index, 0 to 63, so every texel is distinct and a wrong
    // row or column shows.
    for (int32_t i = 0; i < 64; ++i) small.Pixels.push_back(MakeColour(uint8_t(i), 0x22, 0x33));
    r.imgImported = small;
    r.SetWallHeightValue(64);
    r.RescaleTexture();
    EXPECT_EQ(r.ConvertedDisplayHeight, 64);
    // Every texture column repeated four times, every row eight times.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(r.imgConverted.Pixel(x, y), small.At(x / 4, y / 8)) << x << "," << y;
    // Only the first H rows are written; row 64 still has its initial white.
    EXPECT_EQ(r.imgConverted.CellAt(0, 64), PlainCell(kWhite));

    const Surface at64 = r.imgConverted;
    // Scaling up and back must give the same 64 rows, which holds when each scaling starts from
    // imgImported and not from the previous result.
    r.SetWallHeightValue(100);
    r.RescaleTexture();
    r.SetWallHeightValue(64);
    r.RescaleTexture();
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(r.imgConverted.CellAt(x, y), at64.CellAt(x, y));
    // Rows below H keep the older scaling; the surface stays 32 x 170.
    EXPECT_EQ(r.imgConverted.Pixel(0, 99), small.At(0, 7));
    EXPECT_EQ(r.imgConverted.Height(), 170);
}

TEST(FacesTexture, EmptyTextureOrFailedLoadKeepsTheScaledTexture) {
    Renderer r;
    Configure(r, {64, 3, 32, ShadowType::StandAlone});
    const Surface before = r.imgConverted;
    const Picture texture = r.imgImported;
    EXPECT_THROW(r.LoadTexture("/nonexistent-folder/texture.bmp"), RenderError);
    EXPECT_EQ(r.imgImported.Pixels, texture.Pixels);
    // An empty picture makes RescaleTexture leave the surface as it is, even though the height has
    // changed to 80.
    r.imgImported = Picture{};
    r.SetWallHeightValue(80);
    r.RescaleTexture();
    for (int32_t y = 0; y < 170; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(r.imgConverted.CellAt(x, y), before.CellAt(x, y));
}

TEST(FacesTexture, LoadScalesIntoTheDisplayHeight) {
    Picture texture;
    texture.Width = 64;
    texture.Height = 64;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) texture.Pixels.push_back(MakeColour(uint8_t(x), uint8_t(y), 0x55));
    testkit::TempDir dir;
    {
        const std::vector<uint8_t> bytes = testkit::Make24BitBmp(texture);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadTexture opens it.
        std::ofstream(dir.File("t.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 std::streamsize(bytes.size()));
    }
    Renderer r;
    r.LoadTexture(dir.File("t.bmp"));
    // Before the first change of H the texture fills all 170 rows.
    EXPECT_EQ(r.imgImported.Width, 64);
    // Positions scale down by truncation: column 31 * 64 / 32 = 62 and row 169 * 64 / 170 = 63.6,
    // which gives 63.
    EXPECT_EQ(r.imgConverted.Pixel(31, 169), texture.At(62, 63));
    // At the default height every second column is dropped and all rows kept.
    r.SetWallHeightValue(64);
    r.RescaleTexture();
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(r.imgConverted.Pixel(x, y), texture.At(2 * x, y)) << x << "," << y;
}

}  // namespace
}  // namespace tesmoral
