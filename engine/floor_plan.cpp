/*
 * Turns text into a grid of cells and back, and works out from each cell's neighbours which wall
 * tile it gets. ParseFloorPlan first checks and collects the characters, then builds the grid, and
 * last checks the rules that need neighbours; a refusal comes back as a PlanOutcome with a
 * position and no plan. The tile questions build on one another: ArmsAt looks at four neighbours,
 * TileAt turns those arms into a tile number, and TilesUsed gathers the numbers over the grid.
 * Nothing is cached, so an edited plan gives fresh answers at the next call.
 */
#include "engine/floor_plan.h"

#include "engine/utf8_text.h"
#include "render/kit_catalogue.h"

#include <algorithm>
#include <cstdio>

namespace tesmoral::engine {

namespace {

// The four short walls, at (2, 1), (7, 2), (5, 6) and (2, 7), each join a single neighbour, in
// four different directions; dropping one would lose a tile from the set that the room shows.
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

// Characters that a message must not show as they are, by what they are:
// they print as nothing, change the direction of the text after them, or
// reach a terminal as control codes.
struct Unprintable {
    // Both ends belong to the range; Kind goes in front of the code point in the message.
    char32_t First;
    char32_t Last;
    const char* Kind;
};

// Describe takes the first range that holds the character. Codes below 0x20 and 0x7F are not
// listed because it handles them before it looks here.
constexpr Unprintable kUnprintable[] = {
    {0x0080, 0x009F, "control character"},  // C1 controls
    {0x00A0, 0x00A0, "space character"},
    {0x00AD, 0x00AD, "format character"},  // soft hyphen
    {0x0600, 0x0605, "format character"},
    {0x061C, 0x061C, "format character"},  // Arabic letter mark
    {0x06DD, 0x06DD, "format character"},
    {0x070F, 0x070F, "format character"},
    {0x0890, 0x0891, "format character"},
    {0x08E2, 0x08E2, "format character"},
    {0x1680, 0x1680, "space character"},
    {0x180E, 0x180E, "format character"},
    {0x2000, 0x200A, "space character"},
    {0x200B, 0x200F, "format character"},  // zero-width characters, LRM, RLM
    {0x2028, 0x2029, "separator character"},  // line and paragraph separators
    {0x202A, 0x202E, "format character"},  // bidi embeddings and overrides
    {0x202F, 0x202F, "space character"},
    {0x205F, 0x205F, "space character"},
    {0x2060, 0x2064, "format character"},
    {0x2066, 0x206F, "format character"},  // bidi isolates, deprecated format characters
    {0x3000, 0x3000, "space character"},
    {0xFEFF, 0xFEFF, "format character"},  // byte order mark
    {0xFFF9, 0xFFFB, "format character"},
    {0xFFFE, 0xFFFF, "non-character"},
    {0x110BD, 0x110BD, "format character"},
    {0x110CD, 0x110CD, "format character"},
    {0x13430, 0x1343F, "format character"},
    {0x1BCA0, 0x1BCA3, "format character"},
    {0x1D173, 0x1D17A, "format character"},
    {0xE0001, 0xE0001, "format character"},  // language tag
    {0xE0020, 0xE007F, "format character"},  // tag characters
};

// How an unknown character is named in a message.
std::string Describe(const std::string& text, size_t at, const Utf8Char& character) {
    const char32_t c = character.Code;
    char hex[16];
    // A length of 0 means no character could be decoded at this byte. The cast through uint8_t
    // keeps a byte such as 0xE9 from being sign-extended to 0xFFFFFFE9 where char is signed.
    if (character.Length == 0) {
        std::snprintf(hex, sizeof hex, "0x%02X", unsigned(uint8_t(text[at])));
        return std::string("byte ") + hex + ", which is not UTF-8 text";
    }
    // The tab and carriage return must come before the test for codes below 0x20, which would take
    // them too.
    if (c == '\t') return "a tab";
    if (c == '\r') return "a carriage return";
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(hex, sizeof hex, "0x%02X", unsigned(c));
        return std::string("control character ") + hex;
    }
    for (const Unprintable& range : kUnprintable) {
        if (c >= range.First && c <= range.Last) {
            // Four digits are a minimum: 0xAD prints as U+00AD, 0x1D173 as U+1D173.
            std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
            return std::string(range.Kind) + " " + hex;
        }
    }
    std::string quoted(1, '\'');
    // Copies all the bytes of the character, so one of several bytes is not cut in the message.
    quoted.append(text, at, character.Length);
    return quoted + "'";
}

// Must stay the inverse of CharacterOfKind, or FloorPlanText writes plans that do not read back.
// Case matters: 'd' is unknown.
std::optional<PlanCellKind> KindOfCharacter(char c) {
    switch (c) {
        case '#': return PlanCellKind::Wall;
        case 'D': return PlanCellKind::Doorway;
        case 'W': return PlanCellKind::Window;
        case '.': return PlanCellKind::Floor;
        case ' ': return PlanCellKind::Open;
        default: return std::nullopt;
    }
}

char CharacterOfKind(PlanCellKind kind) {
    switch (kind) {
        case PlanCellKind::Wall: return '#';
        case PlanCellKind::Doorway: return 'D';
        case PlanCellKind::Window: return 'W';
        case PlanCellKind::Floor: return '.';
        case PlanCellKind::Open: break;
    }
    return ' ';
}

PlanOutcome Refuse(int32_t line, int32_t column, std::string message) {
    PlanOutcome outcome;
    outcome.Error = PlanError{line, column, std::move(message)};
    return outcome;
}

}  // namespace

// KindAt gives open ground outside the plan, so a cell on the edge needs no special case and gets
// no arm outwards.
Arms ArmsAt(const FloorPlan& plan, int32_t x, int32_t y) {
    if (!plan.IsWall(x, y)) return 0;
    Arms arms = 0;
    if (plan.IsWall(x, y - 1)) arms |= kArmUpRight;
    if (plan.IsWall(x + 1, y)) arms |= kArmDownRight;
    if (plan.IsWall(x, y + 1)) arms |= kArmDownLeft;
    if (plan.IsWall(x - 1, y)) arms |= kArmUpLeft;
    return arms;
}

// Compares the whole set of arms with those of tiles 1 and 2, so a third wall neighbour makes it
// false. A plain wall cell can pass as well.
bool IsInStraightRun(const FloorPlan& plan, int32_t x, int32_t y) {
    const Arms arms = ArmsAt(plan, x, y);
    return arms == CatalogueTile(1).TileArms || arms == CatalogueTile(2).TileArms;
}

// In the built-in room (8, 1) is near, with floor at (7, 1), while (0, 1) is not: open ground lies
// to its left and a wall above it.
bool IsNearWall(const FloorPlan& plan, int32_t x, int32_t y) {
    return plan.IsWall(x, y) &&
           (plan.KindAt(x - 1, y) == PlanCellKind::Floor || plan.KindAt(x, y - 1) == PlanCellKind::Floor);
}

int TileAt(const FloorPlan& plan, int32_t x, int32_t y, WallView view) {
    if (!plan.IsWall(x, y)) return 0;
    const Arms arms = ArmsAt(plan, x, y);
    int tile = SetTileWithArms(arms);
    const PlanCellKind kind = plan.KindAt(x, y);
    // Only tiles 1 and 2 have opening pieces, so a doorway on a corner keeps the corner's wall
    // tile.
    if (kind != PlanCellKind::Wall && (tile == 1 || tile == 2)) {
        tile = OpeningTile(kind == PlanCellKind::Doorway ? OpeningKind::Doorway : OpeningKind::Window, tile);
    }
    // The low twin is taken last so that doorways and windows are lowered too, not just plain
    // walls.
    return view == WallView::CutAway && IsNearWall(plan, x, y) ? LowTwinOf(tile) : tile;
}

std::vector<int> TilesUsed(const FloorPlan& plan, WallView view) {
    // Indexed by tile number. Slot 0 catches the cells without a tile, and the collecting loop
    // starts at 1 to leave it out.
    std::vector<bool> used(kKitTileCount + 1, false);
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            used[size_t(TileAt(plan, x, y, view))] = true;
            // Set apart from the cell's own tile, since a wall cell can have both a wall piece and
            // floor.
            if (plan.HasFloor(x, y)) used[kFloorTile] = true;
        }
    }
    std::vector<int> tiles;
    for (int k = 1; k <= kKitTileCount; ++k) {
        if (used[size_t(k)]) tiles.push_back(k);
    }
    return tiles;
}

std::string PlanError::Text() const {
    return "line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + Message;
}

PlanOutcome ParseFloorPlan(const std::string& text, PlanRules rules) {
    // First pass: split into rows of cells, checking every character.
    std::vector<std::vector<uint8_t>> rows;
    size_t at = 0;
    int32_t line = 0;
    while (at < text.size()) {
        ++line;
        // Tested before the row is read, so row 257 is refused whatever it holds. An LF at the end
        // of the text starts no further row: "#\n" is one row, "#\n\n" two.
        if (line > kMaxPlanSide) {
            return Refuse(line, 1, "the plan is taller than " + std::to_string(kMaxPlanSide) + " rows");
        }
        std::vector<uint8_t> row;
        int32_t column = 0;
        while (at < text.size() && text[at] != '\n') {
            ++column;
            const char c = text[at];
            // Comes before the width test, so a row of 256 cells may still end in CRLF. A carriage
            // return elsewhere falls through and is refused as unknown.
            if (c == '\r' && (at + 1 == text.size() || text[at + 1] == '\n')) {
                ++at;  // CRLF line end
                continue;
            }
            const std::optional<PlanCellKind> kind = KindOfCharacter(c);
            if (kind) {
                if (column > kMaxPlanSide) {
                    return Refuse(line, column,
                                  "the plan is wider than " + std::to_string(kMaxPlanSide) + " cells");
                }
                row.push_back(uint8_t(*kind));
                ++at;
                continue;
            }
            // Accepted characters are one byte each, so column still counts characters even when
            // the refused one takes several bytes.
            return Refuse(line, column,
                          "unknown character " + Describe(text, at, DecodeUtf8(text, at)) +
                              " (allowed: '#' for a wall, 'D' for a doorway, 'W' for a window, '.' for floor, a "
                              "space for open ground)");
        }
        if (at < text.size()) ++at;  // the LF
        rows.push_back(std::move(row));
    }

    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    // The new grid is all open ground, which fills out the rows shorter than the widest. Empty
    // text gives a plan of 0 x 0.
    FloorPlan plan(int32_t(width), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) plan.SetKind(int32_t(x), int32_t(y), PlanCellKind(rows[y][x]));
    }
    // A sketch leaves before the wall and opening rules, so even an empty plan is accepted.
    if (rules == PlanRules::Sketch) {
        PlanOutcome sketch;
        sketch.Plan = std::move(plan);
        return sketch;
    }
    bool anyWall = false;
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            anyWall = anyWall || plan.IsWall(x, y);
            const PlanCellKind kind = plan.KindAt(x, y);
            // Needs the finished grid, because the neighbour in the row below counts. An unknown
            // character anywhere is therefore reported ahead of a misplaced doorway.
            if ((kind == PlanCellKind::Doorway || kind == PlanCellKind::Window) && !IsInStraightRun(plan, x, y)) {
                return Refuse(y + 1, x + 1,
                              std::string(kind == PlanCellKind::Doorway ? "a doorway" : "a window") +
                                  " needs walls on two opposite sides and none on the other two (a straight run of "
                                  "wall)");
            }
        }
    }
    // Empty text leaves line at 0; the maximum keeps the reported position 1-based.
    if (!anyWall) return Refuse(std::max(line, 1), 1, "the plan has no wall (allowed: '#' for a wall)");
    PlanOutcome outcome;
    outcome.Plan = std::move(plan);
    return outcome;
}

std::string FloorPlanText(const FloorPlan& plan) {
    std::string text;
    // One extra character per row for the LF; at the largest side that is 257 * 256 = 65792.
    text.reserve(size_t((plan.Width + 1) * plan.Height));
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) text += CharacterOfKind(plan.KindAt(x, y));
        text += '\n';
    }
    return text;
}

// The plan is taken without a test, so an edited kBuiltInRoom must still pass the exporter's
// rules.
FloorPlan BuiltInRoom() { return *ParseFloorPlan(kBuiltInRoom).Plan; }

}  // namespace tesmoral::engine
