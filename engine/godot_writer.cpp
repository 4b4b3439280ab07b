#include "engine/godot_writer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/engine_atlas.h"
#include "engine/godot_tile_layers.h"
#include "engine/markup_text.h"
#include "engine/room_compositor.h"
#include "render/kit_catalogue.h"

namespace tesmoral::engine {

namespace {

constexpr const char* kTextureId = "1_atlas";
constexpr const char* kSourceId = "TileSetAtlasSource_walls";

std::string Vector2i(int32_t x, int32_t y) {
    return "Vector2i(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The peering bits in the order Godot lists a tile's properties.
struct PeeringSide {
    Arm TileArm;
    const char* Name;
};
constexpr PeeringSide kSides[] = {
    {kArmDownRight, "bottom_right_side"},
    {kArmDownLeft, "bottom_left_side"},
    {kArmUpLeft, "top_left_side"},
    {kArmUpRight, "top_right_side"},
};

// The terrain sets: the full-height pieces paint as "Wall", their low twins
// as "Low wall", each set with its one terrain 0.
constexpr int kWallTerrainSet = 0;
constexpr int kLowWallTerrainSet = 1;

// One tile of the atlas source: a kit piece or its shadow.
struct AtlasTile {
    AtlasCell Cell;
    int Piece = 0;
    bool Shadow = false;
};

// Every tile the tile set declares, in the order Godot keeps an atlas
// source's tiles (by column, then row) and so saves them.
std::vector<AtlasTile> AtlasTiles() {
    std::vector<AtlasTile> tiles;
    for (int k = 1; k <= kKitTileCount; ++k) {
        tiles.push_back(AtlasTile{AtlasCellOf(k, AtlasLayer::Wall), k, false});
        // The floor lies under everything and casts no shadow.
        if (k != kFloorTile) tiles.push_back(AtlasTile{AtlasCellOf(k, AtlasLayer::Shadow), k, true});
    }
    std::sort(tiles.begin(), tiles.end(), [](const AtlasTile& a, const AtlasTile& b) {
        return a.Cell.Column != b.Cell.Column ? a.Cell.Column < b.Cell.Column : a.Cell.Row < b.Cell.Row;
    });
    return tiles;
}

std::string TileKey(AtlasCell cell) { return std::to_string(cell.Column) + ":" + std::to_string(cell.Row) + "/0"; }

}  // namespace

int32_t WallFootBelowJunction(int32_t thickness) { return thickness; }

std::string GodotTileSetText(const TileCanvas& canvas, int32_t thickness, const std::string& atlasPath) {
    // Godot draws a tile at cell centre - region size / 2 - texture_origin.
    const int32_t originX = canvas.Junction.x - canvas.Width / 2;
    const int32_t originY = canvas.Junction.y - canvas.Height / 2;
    // The junction lies on the cell's centre, the sort position.
    const int32_t ySort = WallFootBelowJunction(thickness);
    const TilePlacement placement{canvas.Width, canvas.Height, canvas.Junction, Point{originX, originY}};
    const std::vector<AtlasTile> tiles = AtlasTiles();

    // The occluders are sub-resources, written before the source that uses
    // them, one per polygon of a piece's ground that stops light.
    std::string occluders;
    size_t occluderCount = 0;
    for (const AtlasTile& tile : tiles) {
        if (tile.Shadow) continue;
        const std::vector<TilePolygon> polygons =
            GodotTilePolygons(placement, PieceFootprint(tile.Piece, thickness, FootprintUse::Occlusion));
        for (size_t i = 0; i < polygons.size(); ++i) {
            occluders += GodotOccluderSection(GodotOccluderId(tile.Cell, i), polygons[i]);
        }
        occluderCount += polygons.size();
    }

    // One load step for each resource: the texture, the occluders, the
    // atlas source and the tile set itself.
    std::string text =
        "[gd_resource type=\"TileSet\" load_steps=" + std::to_string(occluderCount + 3) + " format=3]\n\n";
    text += "[ext_resource type=\"Texture2D\" path=\"" + GodotString(atlasPath) + "\" id=\"" + kTextureId + "\"]\n\n";
    text += occluders;
    text += "[sub_resource type=\"TileSetAtlasSource\" id=\"" + std::string(kSourceId) + "\"]\n";
    text += "texture = ExtResource(\"" + std::string(kTextureId) + "\")\n";
    text += "texture_region_size = " + Vector2i(canvas.Width, canvas.Height) + "\n";
    for (const AtlasTile& tile : tiles) {
        const std::string key = TileKey(tile.Cell);
        text += key + " = 0\n";
        if (originX != 0 || originY != 0) text += key + "/texture_origin = " + Vector2i(originX, originY) + "\n";
        // A shadow is placed as its piece is and painted on a layer of its
        // own under the walls.
        if (tile.Shadow) continue;
        const TileInfo& info = KitTileInfo(tile.Piece);
        // The floor, on a layer under the shadows, blocks nothing and joins
        // nothing.
        if (tile.Piece != kFloorTile) {
            if (ySort != 0) text += key + "/y_sort_origin = " + std::to_string(ySort) + "\n";
            // Every other piece is in a terrain set, the post (no arms, so
            // no peering bits) too: it is what the connecting terrain painter
            // puts on a wall cell with no wall beside it.
            const int terrainSet = IsLowTile(tile.Piece) ? kLowWallTerrainSet : kWallTerrainSet;
            text += key + "/terrain_set = " + std::to_string(terrainSet) + "\n";
            text += key + "/terrain = 0\n";
            // A doorway or window joins as its straight wall does, but the
            // painter never picks it by itself: the user stamps one where it
            // belongs.
            if (OpeningPieceOf(tile.Piece)) text += key + "/probability = 0.0\n";
            const size_t occluderPolygons = PieceFootprint(tile.Piece, thickness, FootprintUse::Occlusion).size();
            text += GodotTileShapeLines(
                key, tile.Cell, occluderPolygons,
                GodotTilePolygons(placement, PieceFootprint(tile.Piece, thickness, FootprintUse::Collision)));
            for (const PeeringSide& side : kSides) {
                if ((info.TileArms & side.TileArm) != 0) text += key + "/terrains_peering_bit/" + side.Name + " = 0\n";
            }
        }
        text += GodotTileNameLine(key, info.DisplayName);
        if (LowTwinOf(tile.Piece) != tile.Piece) {
            text += GodotTileLowLine(key, AtlasCellOf(LowTwinOf(tile.Piece), AtlasLayer::Wall));
        }
    }
    text += "\n[resource]\n";
    text += "tile_shape = 1\n";
    text += "tile_layout = 5\n";
    text += "tile_size = " + Vector2i(kCellWidth, kCellHeight) + "\n";
    text += GodotRenderingAndPhysicsLayerLines();
    text += "terrain_set_0/mode = 2\n";
    text += "terrain_set_0/terrain_0/name = \"Wall\"\n";
    text += "terrain_set_0/terrain_0/color = Color(0.690196, 0.376471, 0.227451, 1)\n";
    text += "terrain_set_1/mode = 2\n";
    text += "terrain_set_1/terrain_0/name = \"Low wall\"\n";
    text += "terrain_set_1/terrain_0/color = Color(0.85098, 0.647059, 0.54902, 1)\n";
    text += GodotCustomDataLayerLines();
    text += "sources/0 = SubResource(\"" + std::string(kSourceId) + "\")\n";
    return text;
}

}  // namespace tesmoral::engine
