#include "engine/godot_tile_layers.h"

#include "engine/markup_text.h"

namespace tesmoral::engine {

namespace {

// Godot's Variant::STRING, the type of the custom data layer.
constexpr int kGodotStringType = 4;

}  // namespace

GroundPoint TileLocalPoint(const TilePlacement& placement, GroundPoint fromJunction) {
    // The cell's centre in region pixels is size / 2 + texture_origin.
    const double dx = placement.Junction.x - (placement.RegionWidth / 2 + placement.TextureOrigin.x);
    const double dy = placement.Junction.y - (placement.RegionHeight / 2 + placement.TextureOrigin.y);
    return GroundPoint{fromJunction.X + dx, fromJunction.Y + dy};
}

std::vector<TilePolygon> GodotTilePolygons(const TilePlacement& placement, Arms arms, int32_t thickness) {
    std::vector<TilePolygon> polygons;
    for (const auto& quad : WallFootprint(arms, thickness)) {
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
           std::to_string(kGodotStringType) + "\n";
}

std::string GodotOccluderId(int atlasColumn, size_t polygon) {
    return "OccluderPolygon2D_" + std::to_string(atlasColumn) + "_" + std::to_string(polygon);
}

std::string GodotOccluderSection(const std::string& id, const TilePolygon& polygon) {
    return "[sub_resource type=\"OccluderPolygon2D\" id=\"" + id + "\"]\n" + "polygon = " +
           GodotPackedVector2Array(polygon) + "\n\n";
}

std::string GodotTileShapeLines(const std::string& key, int atlasColumn, const std::vector<TilePolygon>& polygons) {
    std::string text;
    for (size_t i = 0; i < polygons.size(); ++i) {
        text += key + "/occlusion_layer_0/polygon_" + std::to_string(i) + "/polygon = SubResource(\"" +
                GodotOccluderId(atlasColumn, i) + "\")\n";
    }
    for (size_t i = 0; i < polygons.size(); ++i) {
        text += key + "/physics_layer_0/polygon_" + std::to_string(i) + "/points = " +
                GodotPackedVector2Array(polygons[i]) + "\n";
    }
    return text;
}

std::string GodotTileNameLine(const std::string& key, const std::string& name) {
    return key + "/custom_data_0 = \"" + GodotString(name) + "\"\n";
}

}  // namespace tesmoral::engine
