// Feeds arbitrary text to the plan reader under both rule sets. A plan that
// is read must be within the plan limit, read back the same from its own
// text (every cell's kind), and lay out as a room, whole and cut away; a refusal must point into the text and name
// every character a terminal or a message box would not show as it is.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/floor_plan.h"
#include "engine/room_layout.h"
#include "engine/utf8_text.h"
#include "render/kit_catalogue.h"
#include "render/tile_canvas.h"

namespace {

using namespace tesmoral::engine;

bool SamePlan(const FloorPlan& a, const FloorPlan& b) {
    if (a.Width != b.Width || a.Height != b.Height) return false;
    for (int32_t y = 0; y < a.Height; ++y)
        for (int32_t x = 0; x < a.Width; ++x)
            if (a.KindAt(x, y) != b.KindAt(x, y)) return false;
    return true;
}

// Whether a message holds only characters that show as themselves: valid
// UTF-8, no C0 or C1 controls, no direction or zero-width format characters.
bool ShowsAsItIs(const std::string& message) {
    for (size_t at = 0; at < message.size();) {
        const Utf8Char c = DecodeUtf8(message, at);
        if (c.Length == 0) return false;
        if (c.Code < 0x20 || (c.Code >= 0x7F && c.Code <= 0xA0)) return false;
        if ((c.Code >= 0x200B && c.Code <= 0x200F) || (c.Code >= 0x202A && c.Code <= 0x202E) ||
            (c.Code >= 0x2066 && c.Code <= 0x2069) || c.Code == 0xFEFF || c.Code == 0x2028 || c.Code == 0x2029)
            return false;
        at += c.Length;
    }
    return true;
}

void Check(const std::string& text, PlanRules rules) {
    const PlanOutcome outcome = ParseFloorPlan(text, rules);
    if (!outcome.Plan) {
        const PlanError& error = outcome.Error;
        if (error.Line < 1 || error.Column < 1 || error.Message.empty()) __builtin_trap();
        if (size_t(error.Line) > text.size() + 1 || size_t(error.Column) > text.size() + 1) __builtin_trap();
        if (!ShowsAsItIs(error.Text())) __builtin_trap();
        return;
    }
    const FloorPlan& plan = *outcome.Plan;
    if (plan.Width < 0 || plan.Height < 0 || plan.Width > kMaxPlanSide || plan.Height > kMaxPlanSide)
        __builtin_trap();
    const PlanOutcome again = ParseFloorPlan(FloorPlanText(plan), PlanRules::Sketch);
    if (!again.Plan || !SamePlan(plan, *again.Plan)) __builtin_trap();
    // A small canvas with its junction in the middle, as a pass makes one;
    // whole and cut away, every placed piece a tile of the kit.
    for (const WallView view : {WallView::Full, WallView::CutAway}) {
        const RoomLayout layout = LayOutRoom(tesmoral::MakeTileCanvas(72, 60, 32, 4), plan, view);
        if (layout.Width <= 0 || layout.Height <= 0) __builtin_trap();
        for (const PlacedTile& placed : layout.Tiles) {
            if (placed.Tile < 1 || placed.Tile > tesmoral::kKitTileCount) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text, PlanRules::Exporter);
    Check(text, PlanRules::Sketch);
    return 0;
}
