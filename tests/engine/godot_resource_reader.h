#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tesmoral::testkit {

// A value of Godot's text resource format, as far as a TileSet uses it.
struct GodotValue {
    enum class Kind { Int, Float, String, Bool, Vector2i, Color, ExtResource, SubResource };
    Kind Type = Kind::Int;
    std::vector<double> Numbers;  // Int, Float, Bool (0 or 1): one; Vector2i: two; Color: four
    std::string Text;             // String; the id of ExtResource and SubResource

    long Int() const;  // throws unless Type is Int
};

struct GodotSection {
    std::string Tag;                                  // "gd_resource", "ext_resource", "sub_resource", "resource"
    std::map<std::string, GodotValue> Attributes;     // in the brackets: strings and whole numbers
    std::vector<std::pair<std::string, GodotValue>> Properties;  // "key = value" lines, in file order
    int Line = 0;
};

// Reads a text resource (format 3) strictly: the file starts with its
// [gd_resource ...] header, a blank line before every further section,
// every line a section header or "key = value" with one of the value types
// above, strings with Godot's escapes only, and a final line end. Throws
// std::runtime_error naming the line of the first fault.
std::vector<GodotSection> ReadGodotResource(const std::string& text);

}  // namespace tesmoral::testkit
