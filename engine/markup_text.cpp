/*
 * Guards and escapes text that goes into XML and Godot resource files. UnwritableInMarkup scans
 * whole characters and gives the reason for the first one refused, while the two escaping
 * functions work byte by byte and refuse nothing. The check therefore belongs before the escaping.
 */
#include "engine/markup_text.h"

#include "engine/utf8_text.h"

#include <cstdint>
#include <cstdio>

namespace tesmoral::engine {

namespace {

std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

std::optional<std::string> UnwritableInMarkup(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        // The unsigned cast matters where char is signed: byte 0xC3 would otherwise be negative
        // and pass as ASCII.
        const uint8_t lead = uint8_t(text[at]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7F) {
                return "control character " + Hex(lead);
            }
            ++at;
            continue;
        }
        // Not UTF-8, or one of the two non-characters XML leaves out.
        const Utf8Char character = DecodeUtf8(text, at);
        // Testing for length 0 also keeps the loop moving, since adding 0 to the position would
        // repeat the same byte forever.
        if (character.Length == 0 || character.Code == 0xFFFE || character.Code == 0xFFFF) {
            return "byte " + Hex(lead) + ", which is not UTF-8";
        }
        at += character.Length;
    }
    return std::nullopt;
}

// Each input character is replaced once and the output is never rescanned, so the ampersand of a
// new entity stays as it is: "a<b" becomes "a&lt;b".
std::string XmlAttribute(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string GodotString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they match no case
            // and pass through unchanged.
            default: out += c;
        }
    }
    return out;
}

}  // namespace tesmoral::engine
