/*
 * Works out where a wall tile sits on an isometric map cell and writes the tileset XML; TilesetXml
 * takes the offset from its spec, so the caller has to fill it in first.
 */
#include "tools/tiled_tileset.h"

#include "tools/xml_text.h"

namespace tesmoral::exporter {

TileOffset WallJunction(int thickness, int height) {
    // Thickness 3 and height 64 give (18, 72). The division rounds down, so thickness 4 also adds
    // 1.
    return TileOffset{thickness + 15, height + 7 + (thickness - 1) / 2};
}

TileOffset WallTileOffset(int thickness, int height) {
    const int tileHeight = height + thickness + 15;
    const TileOffset junction = WallJunction(thickness, height);
    // Drawn at (cell left + x, cell bottom - tile height + y); the cell's top
    // corner is (cell left + 32, cell bottom - 32).
    return TileOffset{kMapCellWidth / 2 - junction.X, tileHeight - kMapCellHeight - junction.Y};
}

std::string TilesetXml(const TilesetSpec& spec) {
    const std::string w = std::to_string(spec.TileWidth);
    const std::string h = std::to_string(spec.TileHeight);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Zero columns marks a collection of single images.
    xml += "<tileset version=\"1.8\" name=\"" + XmlEscaped(spec.Name) + "\" tilewidth=\"" + w +
           "\" tileheight=\"" + h + "\" tilecount=\"" + std::to_string(spec.Tiles.size()) + "\" columns=\"0\">\n";
    xml += " <tileoffset x=\"" + std::to_string(spec.Offset.X) + "\" y=\"" + std::to_string(spec.Offset.Y) + "\"/>\n";
    xml += " <grid orientation=\"isometric\" width=\"" + std::to_string(kMapCellWidth) + "\" height=\"" +
           std::to_string(kMapCellHeight) + "\"/>\n";
    for (const TilesetTile& tile : spec.Tiles) {
        xml += " <tile id=\"" + std::to_string(tile.Id) + "\">\n";
        // One size is written for every tile, so all images must share it.
        xml += "  <image width=\"" + w + "\" height=\"" + h + "\" source=\"" + XmlEscaped(tile.Image) + "\"/>\n";
        xml += " </tile>\n";
    }
    xml += "</tileset>\n";
    return xml;
}

}  // namespace tesmoral::exporter
