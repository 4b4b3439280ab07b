#include "engine/plan_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "render/render_error.h"
#include "render/tile_file.h"

namespace tesmoral::engine {

namespace {

// Every row of the largest plan with a CRLF end: a longer file has a fault
// within its first kMaxPlanBytes + 1 bytes, so no more are read.
constexpr size_t kMaxPlanBytes = size_t(kMaxPlanSide) * size_t(kMaxPlanSide + 2);

}  // namespace

FloorPlan LoadFloorPlan(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw RenderError("Cannot open file " + path);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RenderError("Cannot open file " + path);
    std::string text(kMaxPlanBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad()) throw RenderError("Cannot open file " + path);
    text.resize(size_t(file.gcount()));
    PlanOutcome outcome = ParseFloorPlan(text);
    if (!outcome.Plan) throw RenderError(path + ": " + outcome.Error.Text());
    return std::move(*outcome.Plan);
}

void SaveFloorPlan(const std::string& path, const FloorPlan& plan) {
    const std::string text = FloorPlanText(plan);
    WriteTileFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace tesmoral::engine
