#pragma once

namespace tesmoral::engine {

// The files the window's Export writes into its folder, besides the tiles
// (EngineTileFileName).
inline constexpr const char* kExportTilesetFile = "walls.tsx";  // Tiled tileset of the PNG tiles
inline constexpr const char* kExportMapFile = "room.tmx";       // Tiled map of the plan
inline constexpr const char* kExportGodotFile = "walls.tres";   // Godot 4 TileSet, atlas walls.png beside it
inline constexpr const char* kExportPreviewFile = "room.png";   // the plan drawn as one picture
inline constexpr const char* kExportGodotSceneFile = "room.tscn";  // Godot 4 scene of the plan over walls.tres

}  // namespace tesmoral::engine
