/*
 * Writes the parts of a Godot tile set that give tiles their occluders, collision shapes and
 * custom data. Ground quadrilaterals are first moved from junction-relative to tile-local
 * coordinates, then printed as packed arrays, either in a sub-resource of their own or directly on
 * the tile. The layer declarations and the tile lines are tied together only by the layer numbers
 * in their text, so a renumbered layer has to change in both.
 */
#include "engine/godot_tile_layers.h"

#include "engine/markup_text.h"

namespace tesmoral::engine {

namespace {

// Godot's Variant::STRING and Variant::VECTOR2I, the types of the custom
// data layers.
constexpr int kGodotStringType = 4;
constexpr int kGodotVector2iType = 6;

}  // namespace

// Halving with integer division matches the way the tile set writer derives texture_origin, so the
// rounding cancels. With width 65 and junction x 40 the origin is 40 - 32 = 8, and dx is 40 - (32
// + 8) = 0.
GroundPoint TileLocalPoint(const TilePlacement& placement, GroundPoint fromJunction) {
    // The cell's centre in region pixels is size / 2 + texture_origin.
    const double dx = placement.Junction.x - (placement.RegionWidth / 2 + placement.TextureOrigin.x);
    const double dy = placement.Junction.y - (placement.RegionHeight / 2 + placement.TextureOrigin.y);
    return GroundPoint{fromJunction.X + dx, fromJunction.Y + dy};
}

// Keeps the order of the quads, because a polygon's index becomes part of its occluder id and of
// its property name.
std::vector<TilePolygon> GodotTilePolygons(const TilePlacement& placement,
                                           const std::vector<std::array<GroundPoint, 4>>& quads) {
    std::vector<TilePolygon> polygons;
    for (const auto& quad : quads) {
        TilePolygon polygon;
        for (const GroundPoint& p : quad) polygon.push_back(TileLocalPoint(placement, p));
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

std::string GodotPackedVector2Array(const TilePolygon& polygon) {
    std::string text = "PackedVector2Array(";
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (i > 0) text += ", ";
        text += PointNumber(polygon[i].X) + ", " + PointNumber(polygon[i].Y);
    }
    return text + ")";
}

std::string GodotRenderingAndPhysicsLayerLines() {
    // Light mask and collision layer 1, Godot's first layer of each.
    return "occlusion_layer_0/light_mask = 1\n"
           "physics_layer_0/collision_layer = 1\n";
}

std::string GodotCustomDataLayerLines() {
    return "custom_data_layer_0/name = \"name\"\n"
           "custom_data_layer_0/type = " +
           std::to_string(kGodotStringType) +
           "\n"
           "custom_data_layer_1/name = \"low\"\n"
           "custom_data_layer_1/type = " +
           std::to_string(kGodotVector2iType) + "\n";
}

// The underscores keep neighbouring numbers apart: column 1, row 12 gives "_1_12_0" while column
// 11, row 2 gives "_11_2_0".
std::string GodotOccluderId(AtlasCell cell, size_t polygon) {
    return "OccluderPolygon2D_" + std::to_string(cell.Column) + "_" + std::to_string(cell.Row) + "_" +
           std::to_string(polygon);
}

std::string GodotOccluderSection(const std::string& id, const TilePolygon& polygon) {
    return "[sub_resource type=\"OccluderPolygon2D\" id=\"" + id + "\"]\n" + "polygon = " +
           GodotPackedVector2Array(polygon) + "\n\n";
}

// Occluders are only referred to here, by ids built from the cell and index, so occluderCount must
// equal the number of sections written for this cell. Collision points are written in place.
std::string GodotTileShapeLines(const std::string& key, AtlasCell cell, size_t occluderCount,
                                const std::vector<TilePolygon>& collision) {
    std::string text;
    for (size_t i = 0; i < occluderCount; ++i) {
        text += key + "/occlusion_layer_0/polygon_" + std::to_string(i) + "/polygon = SubResource(\"" +
                GodotOccluderId(cell, i) + "\")\n";
    }
    for (size_t i = 0; i < collision.size(); ++i) {
        text += key + "/physics_layer_0/polygon_" + std::to_string(i) + "/points = " +
                GodotPackedVector2Array(collision[i]) + "\n";
    }
    return text;
}

std::string GodotTileNameLine(const std::string& key, const std::string& name) {
    return key + "/custom_data_0 = \"" + GodotString(name) + "\"\n";
}

// Layer 1 is declared as a Vector2i, so the value is written as one, column before row.
std::string GodotTileLowLine(const std::string& key, AtlasCell lowTwin) {
    return key + "/custom_data_1 = Vector2i(" + std::to_string(lowTwin.Column) + ", " + std::to_string(lowTwin.Row) +
           ")\n";
}

}  // namespace tesmoral::engine
