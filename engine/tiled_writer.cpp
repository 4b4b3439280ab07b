/*
 * Writes the XML of a Tiled tileset and of isometric maps that use it. TiledTilesetXml identifies
 * each piece by its atlas index, and TiledMapXml stores the same index plus one, so both depend on
 * the atlas keeping one order. MapFromPlan copies a plan into a map with a border of empty cells
 * around it, and MapMargin finds the smallest border that keeps the tile pictures, which are
 * larger than their cells, inside the map's picture.
 */
#include "engine/tiled_writer.h"

#include <utility>

#include "engine/engine_atlas.h"
#include "engine/markup_text.h"
#include "engine/room_compositor.h"
#include "render/kit_catalogue.h"

namespace tesmoral::engine {

namespace {

// The terrain colour shown in the editor's wang set view.
constexpr const char* kWallColour = "#b0603a";
constexpr const char* kLowWallColour = "#d9a58c";

std::string Number(int32_t n) { return std::to_string(n); }

}  // namespace

// For a canvas 200 high with its junction at (100, 150) the offset is (32 - 100, 200 - 150 - 16) =
// (-68, 34). The junction then lies 100 - 68 = 32 right of the cell's left and 50 - 34 = 16 above
// its bottom.
Point TiledTileOffset(const TileCanvas& canvas) {
    // The junction lands at (cell left + 32, cell bottom - 16) when the
    // picture's bottom-left corner is moved from the cell's by the offset.
    return Point{kCellWidth / 2 - canvas.Junction.x, canvas.Height - canvas.Junction.y - kCellHeight / 2};
}

// A wang id has eight places, edges and corners in turn, going clockwise from the top edge. Arms
// fill the edges and the corners stay 0: up-right with down-left gives 1,0,0,0,1,0,0,0. The 1 is
// the number of a colour in the wang set, so it fits only sets whose first colour is the wall.
std::string TiledWangId(Arms arms) {
    const auto edge = [arms](Arms arm) { return (arms & arm) != 0 ? "1" : "0"; };
    return std::string(edge(kArmUpRight)) + ",0," + edge(kArmDownRight) + ",0," + edge(kArmDownLeft) + ",0," +
           edge(kArmUpLeft) + ",0";
}

// Lists the arms in the order of the wang id's edges, separated by commas, such as
// up-right,down-left. A piece without arms gives an empty string.
std::string ArmNames(Arms arms) {
    std::string names;
    const std::pair<Arm, const char*> kNames[] = {
        {kArmUpRight, "up-right"}, {kArmDownRight, "down-right"}, {kArmDownLeft, "down-left"}, {kArmUpLeft, "up-left"}};
    for (const auto& [arm, name] : kNames) {
        if ((arms & arm) == 0) continue;
        if (!names.empty()) names += ',';
        names += name;
    }
    return names;
}

std::string TiledTilesetXml(const TiledTilesetSpec& spec) {
    const std::string w = Number(spec.Canvas.Width);
    const std::string h = Number(spec.Canvas.Height);
    const Point offset = TiledTileOffset(spec.Canvas);
    const Point j = spec.Canvas.Junction;
    // The X junction stands for the set, its low twin for the low walls.
    const int xJunction = TileWithArms(kArmUpRight | kArmDownRight | kArmDownLeft | kArmUpLeft);
    // Ids inside the tileset are plain atlas indices; only the map adds one to them.
    const std::string showTile = Number(AtlasIndexOf(xJunction, AtlasLayer::Wall));
    const std::string showLowTile = Number(AtlasIndexOf(LowTwinOf(xJunction), AtlasLayer::Wall));

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The count takes in each slot of the atlas. The shadow pictures get no tile element below,
    // yet the map's Shadows layer refers to them by index.
    xml += "<tileset version=\"1.8\" name=\"" + XmlAttribute(spec.Name) + "\" tilewidth=\"" + w +
           "\" tileheight=\"" + h + "\" tilecount=\"" + Number(kAtlasColumns * kAtlasRows) + "\" columns=\"" +
           Number(kAtlasColumns) + "\">\n";
    xml += " <tileoffset x=\"" + Number(offset.x) + "\" y=\"" + Number(offset.y) + "\"/>\n";
    xml += " <grid orientation=\"isometric\" width=\"" + Number(kCellWidth) + "\" height=\"" + Number(kCellHeight) +
           "\"/>\n";
    // With no spacing or margin given, the image is cut edge to edge into canvas-sized tiles, so
    // its size must be an exact multiple of the canvas.
    xml += " <image source=\"" + XmlAttribute(spec.Image) + "\" width=\"" +
           Number(spec.Canvas.Width * kAtlasColumns) + "\" height=\"" + Number(spec.Canvas.Height * kAtlasRows) +
           "\"/>\n";
    // The pieces in kit order, which is the atlas's order row by row.
    for (const TileInfo& tile : KitTileInfos()) {
        const int k = tile.Number;
        // Doorways and windows are stamped where the user wants one; the
        // terrain brush keeps plain walls.
        const bool opening = OpeningPieceOf(k).has_value();
        xml += " <tile id=\"" + Number(AtlasIndexOf(k, AtlasLayer::Wall)) + "\"" +
               (opening ? " probability=\"0\"" : "") + ">\n";
        xml += "  <properties>\n";
        xml += "   <property name=\"name\" value=\"" + XmlAttribute(tile.DisplayName) + "\"/>\n";
        xml += "   <property name=\"arms\" value=\"" + ArmNames(tile.TileArms) + "\"/>\n";
        // A piece that is its own low twin gets no property. The value is a tile id in this same
        // tileset, not a piece number.
        if (LowTwinOf(k) != k) {
            xml += "   <property name=\"low\" type=\"int\" value=\"" +
                   Number(AtlasIndexOf(LowTwinOf(k), AtlasLayer::Wall)) + "\"/>\n";
        }
        xml += "  </properties>\n";
        const auto quads = PieceFootprint(k, spec.Thickness, FootprintUse::Collision);
        if (!quads.empty()) {
            xml += "  <objectgroup draworder=\"index\">\n";
            // Object ids start again at 1 for each tile.
            int object = 1;
            for (const auto& quad : quads) {
                // The object sits on the junction; its points are relative to it.
                xml += "   <object id=\"" + Number(object++) + "\" x=\"" + Number(j.x) + "\" y=\"" + Number(j.y) +
                       "\">\n";
                std::string points;
                for (const GroundPoint& p : quad) {
                    if (!points.empty()) points += ' ';
                    points += PointNumber(p.X) + "," + PointNumber(p.Y);
                }
                xml += "    <polygon points=\"" + points + "\"/>\n";
                xml += "   </object>\n";
            }
            xml += "  </objectgroup>\n";
        }
        xml += " </tile>\n";
    }
    // The pieces with arms: the fifteen and the openings through the
    // straight walls (the post's and the floor's wang ids would be all
    // empty), full in "Walls", low in "Low walls".
    const auto wangTiles = [&xml](bool low) {
        for (const TileInfo& tile : KitTileInfos()) {
            // Pieces of both heights with equal arms get equal wang ids, so only the split into
            // two sets tells them apart.
            if (tile.TileArms == 0 || IsLowTile(tile.Number) != low) continue;
            xml += "   <wangtile tileid=\"" + Number(AtlasIndexOf(tile.Number, AtlasLayer::Wall)) + "\" wangid=\"" +
                   TiledWangId(tile.TileArms) + "\"/>\n";
        }
    };
    xml += " <wangsets>\n";
    xml += "  <wangset name=\"Walls\" type=\"edge\" tile=\"" + showTile + "\">\n";
    xml += "   <wangcolor name=\"Wall\" color=\"" + std::string(kWallColour) + "\" tile=\"" + showTile +
           "\" probability=\"1\"/>\n";
    wangTiles(false);
    xml += "  </wangset>\n";
    xml += "  <wangset name=\"Low walls\" type=\"edge\" tile=\"" + showLowTile + "\">\n";
    xml += "   <wangcolor name=\"Low wall\" color=\"" + std::string(kLowWallColour) + "\" tile=\"" + showLowTile +
           "\" probability=\"1\"/>\n";
    wangTiles(true);
    xml += "  </wangset>\n";
    xml += " </wangsets>\n";
    xml += "</tileset>\n";
    return xml;
}

// Tries margins from 1 upwards and returns the first that fits. Each step adds a cell on every
// side, which gives a tile picture 64 more pixels of room on the left and right and 32 more above
// and below, so the search ends. A plan with nothing to draw gets 1.
int32_t MapMargin(const TileCanvas& canvas, const FloorPlan& plan) {
    for (int32_t margin = 1;; ++margin) {
        const int32_t width = plan.Width + 2 * margin;
        const int32_t height = plan.Height + 2 * margin;
        // The diamond of a map measures half a cell per column and row together: 10 by 6 cells
        // make 16 * 32 = 512 by 16 * 16 = 256 pixels.
        const int32_t pictureWidth = (width + height) * kCellWidth / 2;
        const int32_t pictureHeight = (width + height) * kCellHeight / 2;
        bool fits = true;
        // The first cell that sticks out ends both loops, as this margin is then ruled out.
        for (int32_t y = 0; y < plan.Height && fits; ++y) {
            for (int32_t x = 0; x < plan.Width && fits; ++x) {
                // Cells with neither a tile nor floor draw nothing, so they need no room around
                // them.
                if (TileAt(plan, x, y) == 0 && !plan.HasFloor(x, y)) continue;
                const int32_t mx = x + margin;
                const int32_t my = y + margin;
                // The cell's centre less the junction. Adding half a cell per map row brings the
                // leftmost cell, (0, height - 1), to a centre at x = 32, so its left corner
                // touches 0.
                const int32_t left = (mx - my) * kCellWidth / 2 + height * kCellWidth / 2 - canvas.Junction.x;
                const int32_t top = (mx + my) * kCellHeight / 2 + kCellHeight / 2 - canvas.Junction.y;
                fits = left >= 0 && top >= 0 && left + canvas.Width <= pictureWidth &&
                       top + canvas.Height <= pictureHeight;
            }
        }
        if (fits) return margin;
    }
}

TiledMap MapFromPlan(const FloorPlan& plan, int32_t margin, WallView view) {
    TiledMap map;
    map.Margin = margin;
    map.Width = plan.Width + 2 * margin;
    map.Height = plan.Height + 2 * margin;
    // Both lists start at 0, meaning nothing there, and the border cells keep that value.
    map.Tiles.assign(size_t(map.Width * map.Height), 0);
    map.Floors.assign(size_t(map.Width * map.Height), 0);
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            // With a plan 4 wide and a margin of 2 the map is 8 wide, and plan cell (1, 0) goes to
            // 2 * 8 + 1 + 2 = 19.
            const size_t at = size_t((y + margin) * map.Width + x + margin);
            map.Tiles[at] = TileAt(plan, x, y, view);
            map.Floors[at] = plan.HasFloor(x, y) ? 1 : 0;
        }
    }
    return map;
}

std::string TiledMapXml(const TiledMap& map, const std::string& tilesetSource) {
    const std::string w = Number(map.Width);
    const std::string h = Number(map.Height);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The next layer id must stay above the ids used below, 1 to 3.
    xml += "<map version=\"1.8\" orientation=\"isometric\" renderorder=\"right-down\" width=\"" + w +
           "\" height=\"" + h + "\" tilewidth=\"" + Number(kCellWidth) + "\" tileheight=\"" + Number(kCellHeight) +
           "\" infinite=\"0\" nextlayerid=\"4\" nextobjectid=\"1\">\n";
    // The first global id of 1 is why the layers add 1 to an atlas index; 0 is kept for an empty
    // cell.
    xml += " <tileset firstgid=\"1\" source=\"" + XmlAttribute(tilesetSource) + "\"/>\n";
    // gid(x, y): the global id a cell stores, 0 for none.
    const auto layer = [&](int id, const char* name, const auto& gid) {
        xml += " <layer id=\"" + Number(id) + "\" name=\"" + name + "\" width=\"" + w + "\" height=\"" + h + "\">\n";
        xml += "  <data encoding=\"csv\">\n";
        for (int32_t y = 0; y < map.Height; ++y) {
            for (int32_t x = 0; x < map.Width; ++x) {
                xml += Number(gid(x, y));
                // A comma follows each value but the map's last, also at the end of a row, since
                // the line breaks do not separate values.
                if (x + 1 < map.Width || y + 1 < map.Height) xml += ',';
            }
            xml += '\n';
        }
        xml += "</data>\n </layer>\n";
    };
    // The floor under everything, then the shadows, then the walls.
    layer(3, "Floor", [&](int32_t x, int32_t y) {
        // The floor's pixels are on its wall layer, so its wall picture is the one to show.
        return map.FloorAt(x, y) ? 1 + AtlasIndexOf(kFloorTile, AtlasLayer::Wall) : 0;
    });
    // Layers are drawn in the order they are written, whatever their ids, so moving these calls
    // would change what covers what.
    layer(1, "Shadows", [&](int32_t x, int32_t y) {
        const int tile = map.TileAt(x, y);
        return tile == 0 ? 0 : 1 + AtlasIndexOf(tile, AtlasLayer::Shadow);
    });
    layer(2, "Walls", [&](int32_t x, int32_t y) {
        const int tile = map.TileAt(x, y);
        return tile == 0 ? 0 : 1 + AtlasIndexOf(tile, AtlasLayer::Wall);
    });
    xml += "</map>\n";
    return xml;
}

}  // namespace tesmoral::engine
