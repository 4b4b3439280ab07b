#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tesmoral::testkit {

// A value of Godot's text resource format, as far as a TileSet and a scene
// of tile map layers use it.
struct GodotValue {
    enum class Kind {
        Int, Float, String, Bool, Vector2i, Color, ExtResource, SubResource, PackedVector2Array, PackedByteArray
    };
    Kind Type = Kind::Int;
    // Int, Float, Bool (0 or 1): one; Vector2i: two; Color: four;
    // PackedVector2Array: x and y of each point; PackedByteArray: each byte
    // (0..255, written as numbers in format 3).
    std::vector<double> Numbers;
    std::string Text;             // String; the id of ExtResource and SubResource

    long Int() const;  // throws unless Type is Int
};

struct GodotSection {
    // "gd_resource", "ext_resource", "sub_resource", "resource"; in a scene
    // "gd_scene", "ext_resource", "sub_resource", "node"
    std::string Tag;
    std::map<std::string, GodotValue> Attributes;     // in the brackets: strings and whole numbers
    std::vector<std::pair<std::string, GodotValue>> Properties;  // "key = value" lines, in file order
    int Line = 0;
};

// Reads a text resource or scene (format 3) strictly, as Godot's loader
// takes it: the file starts with its [gd_resource ...] or [gd_scene ...]
// header, then the external resources, then the sub-resources, then the one
// [resource] of a resource file or the [node]s of a scene (a resource file
// has no nodes, a scene no [resource]); a blank line before every further
// section, every line a section header or "key = value" with one of the
// value types above, strings with Godot's escapes only, and a final line
// end. Throws std::runtime_error naming the line of the first fault.
std::vector<GodotSection> ReadGodotResource(const std::string& text);

}  // namespace tesmoral::testkit
