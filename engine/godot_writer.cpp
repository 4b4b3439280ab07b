#include "engine/godot_writer.h"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/engine_atlas.h"
#include "engine/godot_tile_layers.h"
#include "engine/markup_text.h"
#include "engine/room_compositor.h"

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

}  // namespace

int32_t WallFootBelowJunction(int32_t thickness) { return thickness; }

std::string GodotTileSetText(const TileCanvas& canvas, int32_t thickness, const std::string& atlasPath) {
    // Godot draws a tile at cell centre - region size / 2 - texture_origin.
    const int32_t originX = canvas.Junction.x - canvas.Width / 2;
    const int32_t originY = canvas.Junction.y - canvas.Height / 2;
    // The junction lies on the cell's centre, the sort position.
    const int32_t ySort = WallFootBelowJunction(thickness);

    // Each wall tile's footprint, for its collision and occluder polygons;
    // the occluders are sub-resources, written before the source that uses
    // them.
    const TilePlacement placement{canvas.Width, canvas.Height, canvas.Junction, Point{originX, originY}};
    std::map<int, std::vector<TilePolygon>> footprints;  // by tile number
    std::string occluders;
    size_t occluderCount = 0;
    for (const TileInfo& tile : SetTileInfos()) {
        const std::vector<TilePolygon>& polygons = footprints[tile.Number] =
            GodotTilePolygons(placement, tile.TileArms, thickness);
        for (size_t i = 0; i < polygons.size(); ++i) {
            occluders += GodotOccluderSection(GodotOccluderId(tile.Number - 1, i), polygons[i]);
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
    // The post (no arms, so no peering bits) is what the connecting terrain
    // painter puts on a wall cell with no wall beside it.
    for (const TileInfo& tile : SetTileInfos()) {
        const std::string key = std::to_string(tile.Number - 1) + ":0/0";
        text += key + " = 0\n";
        if (originX != 0 || originY != 0) text += key + "/texture_origin = " + Vector2i(originX, originY) + "\n";
        if (ySort != 0) text += key + "/y_sort_origin = " + std::to_string(ySort) + "\n";
        text += key + "/terrain_set = 0\n";
        text += key + "/terrain = 0\n";
        text += GodotTileShapeLines(key, tile.Number - 1, footprints[tile.Number]);
        for (const PeeringSide& side : kSides) {
            if ((tile.TileArms & side.TileArm) != 0) text += key + "/terrains_peering_bit/" + side.Name + " = 0\n";
        }
        text += GodotTileNameLine(key, tile.DisplayName);
    }
    // The shadow row: placed as the walls are, painted on a layer of its own
    // under them.
    for (const TileInfo& tile : SetTileInfos()) {
        const std::string key = std::to_string(tile.Number - 1) + ":" + std::to_string(kAtlasShadowRow) + "/0";
        text += key + " = 0\n";
        if (originX != 0 || originY != 0) text += key + "/texture_origin = " + Vector2i(originX, originY) + "\n";
    }
    text += "\n[resource]\n";
    text += "tile_shape = 1\n";
    text += "tile_layout = 5\n";
    text += "tile_size = " + Vector2i(kCellWidth, kCellHeight) + "\n";
    text += GodotRenderingAndPhysicsLayerLines();
    text += "terrain_set_0/mode = 2\n";
    text += "terrain_set_0/terrain_0/name = \"Wall\"\n";
    text += "terrain_set_0/terrain_0/color = Color(0.690196, 0.376471, 0.227451, 1)\n";
    text += GodotCustomDataLayerLines();
    text += "sources/0 = SubResource(\"" + std::string(kSourceId) + "\")\n";
    return text;
}

}  // namespace tesmoral::engine
