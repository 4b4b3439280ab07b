// Every strip of a face sets SrcRect and DstRect, whether it is copied whole
// or only its top rows stay visible; the registers end on the last strip.
#include <gtest/gtest.h>

#include "render/renderer.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::Configure;

TEST(FacesRegisters, EveryUseEndsOnTheLastStripsRectangles) {
    struct Use {
        bool rightFacing;
        int32_t faceMode, stripCount, faceTop;
    };
    const Use uses[] = {{true, 0, 16, 15}, {false, 0, 16, 0}, {true, 2, 9, 8}, {false, 1, 9, 0}};
    for (const int32_t t : {1, 3, 16}) {
        for (const Use& use : uses) {
            SCOPED_TRACE(t);
            Renderer r;
            Configure(r, {64, t, 32, ShadowType::StandAlone});
            r.FaceMode = FaceModeValue{use.faceMode};
            r.StripCount = use.stripCount;
            r.FaceTop = use.faceTop;
            r.SrcRect = Rect{};
            r.DstRect = Rect{};
            if (use.rightFacing) {
                r.DrawFullRFWall();
            } else {
                r.DrawFullLFWall();
            }
            const int32_t sx = use.faceMode == 1 ? 14 : 0;
            const int32_t i = t - 1, j = use.stripCount - 1, f = use.faceTop;
            EXPECT_EQ(r.SrcRect, (Rect{sx + 2 * j, 0, sx + 2 * j + 2, 64}));
            const Rect last = use.rightFacing
                                  ? Rect{2 * i + 2 * j, f + i - j, 2 * i + 2 * j + 2, f + i - j + 64}
                                  : Rect{2 * t - 2 - 2 * i + 2 * j, f + i + j, 2 * t - 2 * i + 2 * j, f + i + j + 64};
            EXPECT_EQ(r.DstRect, last);
        }
    }
}

}  // namespace
}  // namespace tesmoral
