#include "engine/floor_plan.h"

#include <algorithm>
#include <cstdio>

namespace tesmoral::engine {

namespace {

constexpr const char* kBuiltInRoom =
    "#########\n"
    "#.#.#...#\n"
    "#...#..##\n"
    "#...#...#\n"
    "#########\n"
    "#...#...#\n"
    "#...##..#\n"
    "#.#.#...#\n"
    "#########\n";

// The length of the UTF-8 sequence that starts at text[at], or 0 when the
// bytes there are not one.
size_t Utf8Length(const std::string& text, size_t at) {
    const auto byte = [&text](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// How an unknown character is named in a message.
std::string Describe(const std::string& text, size_t at, size_t length) {
    const uint8_t c = uint8_t(text[at]);
    char hex[8];
    if (length == 0) {
        std::snprintf(hex, sizeof hex, "0x%02X", c);
        return std::string("byte ") + hex + ", which is not UTF-8 text";
    }
    if (c == '\t') return "a tab";
    if (c == '\r') return "a carriage return";
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(hex, sizeof hex, "0x%02X", c);
        return std::string("control character ") + hex;
    }
    std::string quoted(1, '\'');
    quoted.append(text, at, length);
    return quoted + "'";
}

PlanOutcome Refuse(int32_t line, int32_t column, std::string message) {
    PlanOutcome outcome;
    outcome.Error = PlanError{line, column, std::move(message)};
    return outcome;
}

}  // namespace

Arms ArmsAt(const FloorPlan& plan, int32_t x, int32_t y) {
    if (!plan.IsWall(x, y)) return 0;
    Arms arms = 0;
    if (plan.IsWall(x, y - 1)) arms |= kArmUpRight;
    if (plan.IsWall(x + 1, y)) arms |= kArmDownRight;
    if (plan.IsWall(x, y + 1)) arms |= kArmDownLeft;
    if (plan.IsWall(x - 1, y)) arms |= kArmUpLeft;
    return arms;
}

int TileAt(const FloorPlan& plan, int32_t x, int32_t y) {
    const Arms arms = ArmsAt(plan, x, y);
    return arms == 0 ? 0 : TileWithArms(arms);
}

std::vector<PlanCell> LoneWalls(const FloorPlan& plan) {
    std::vector<PlanCell> lone;
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            if (plan.IsWall(x, y) && ArmsAt(plan, x, y) == 0) lone.push_back(PlanCell{x, y});
        }
    }
    return lone;
}

std::vector<int> TilesUsed(const FloorPlan& plan) {
    std::vector<bool> used(kTileCount + 1, false);
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) used[size_t(TileAt(plan, x, y))] = true;
    }
    std::vector<int> tiles;
    for (int k = 1; k <= kTileCount; ++k) {
        if (used[size_t(k)]) tiles.push_back(k);
    }
    return tiles;
}

std::string PlanError::Text() const {
    return "line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + Message;
}

PlanOutcome ParseFloorPlan(const std::string& text) {
    // First pass: split into rows of cells, checking every character.
    std::vector<std::vector<uint8_t>> rows;
    size_t at = 0;
    int32_t line = 0;
    while (at < text.size()) {
        ++line;
        if (line > kMaxPlanSide) {
            return Refuse(line, 1, "the plan is taller than " + std::to_string(kMaxPlanSide) + " rows");
        }
        std::vector<uint8_t> row;
        int32_t column = 0;
        while (at < text.size() && text[at] != '\n') {
            ++column;
            const char c = text[at];
            if (c == '\r' && (at + 1 == text.size() || text[at + 1] == '\n')) {
                ++at;  // CRLF line end
                continue;
            }
            if (c == '#' || c == '.' || c == ' ') {
                if (column > kMaxPlanSide) {
                    return Refuse(line, column,
                                  "the plan is wider than " + std::to_string(kMaxPlanSide) + " cells");
                }
                row.push_back(c == '#' ? 1 : 0);
                ++at;
                continue;
            }
            const size_t length = Utf8Length(text, at);
            return Refuse(line, column,
                          "unknown character " + Describe(text, at, length) +
                              " (allowed: '#' for a wall, '.' or a space for an empty cell)");
        }
        if (at < text.size()) ++at;  // the LF
        rows.push_back(std::move(row));
    }

    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    FloorPlan plan(int32_t(width), int32_t(rows.size()));
    bool anyWall = false;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            plan.SetWall(int32_t(x), int32_t(y), rows[y][x] != 0);
            anyWall = anyWall || rows[y][x] != 0;
        }
    }
    if (!anyWall) return Refuse(std::max(line, 1), 1, "the plan has no wall (allowed: '#' for a wall)");
    const std::vector<PlanCell> lone = LoneWalls(plan);
    if (!lone.empty()) {
        return Refuse(lone.front().Y + 1, lone.front().X + 1,
                      "a wall with no wall beside it (each '#' needs another '#' to its left, right, above or "
                      "below: the tiles have no single post)");
    }
    PlanOutcome outcome;
    outcome.Plan = std::move(plan);
    return outcome;
}

std::string FloorPlanText(const FloorPlan& plan) {
    std::string text;
    text.reserve(size_t((plan.Width + 1) * plan.Height));
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) text += plan.IsWall(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

FloorPlan BuiltInRoom() { return *ParseFloorPlan(kBuiltInRoom).Plan; }

}  // namespace tesmoral::engine
