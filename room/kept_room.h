#pragma once

#include <optional>

#include <QString>

#include "engine/floor_plan.h"

namespace tesmoral {

// The room the sandbox keeps between runs: its whole grid (size and walls)
// as floor-plan text in the program's data folder.

// The file: kept-room.txt in the data folder (QStandardPaths::AppDataLocation).
QString KeptRoomPath();

// Where versions before the room kit kept the room: room.txt beside it, in
// whose text '.' is an empty cell (open ground now), not floor.
QString EarlierKeptRoomPath();

// The kept grid, or nothing when none was kept or the file cannot be read
// as a plan (an empty grid is taken). Without a kept file, the room an
// earlier version kept, with its empty cells open ground.
std::optional<engine::FloorPlan> ReadKeptRoom();

// Writes the grid to the kept file, making the data folder if needed,
// complete or not at all. Throws RenderError with the writer's message.
void KeepRoom(const engine::FloorPlan& grid);

}  // namespace tesmoral
