#pragma once

#include <optional>
#include <string>

namespace tesmoral::engine {

// Why text cannot go into an XML or Godot resource file: a byte that is not
// part of UTF-8 text, or a control character XML 1.0 has no way to write
// (all below 0x20 but tab, line feed and carriage return, and 0x7F is kept
// out too). Nothing when the text can be written.
std::optional<std::string> UnwritableInMarkup(const std::string& text);

// Text for an XML attribute value in double quotes. The five markup
// characters become entities; tab, line feed and carriage return become
// character references, which an XML reader keeps as they are (written
// plainly they would read back as spaces). The text must have passed
// UnwritableInMarkup.
std::string XmlAttribute(const std::string& text);

// Text for a Godot string literal in double quotes: backslash, quote and the
// three allowed control characters escaped.
std::string GodotString(const std::string& text);

}  // namespace tesmoral::engine
