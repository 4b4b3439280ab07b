/*
 * Pins which text can go into markup and how it is escaped for XML attributes and Godot strings.
 * Refusals are compared by exact message, which for a bad UTF-8 sequence names its lead byte.
 */
#include "engine/markup_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tesmoral::engine {
namespace {

TEST(MarkupText, FindsWhatCannotBeWritten) {
    // The first literal is split because a hex escape takes in every hex digit after it: "\x01b"
    // would be one character, 0x1B.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"a\x01" "b", "control character 0x01"},
        {"x\x1F", "control character 0x1F"},
        {"\x7F", "control character 0x7F"},
        {"tiles\xFF", "byte 0xFF, which is not UTF-8"},
        {"\xC3", "byte 0xC3, which is not UTF-8"},            // cut short
        {"\xC0\xAF", "byte 0xC0, which is not UTF-8"},        // overlong
        {"\xE0\x80\xAF", "byte 0xE0, which is not UTF-8"},    // overlong
        {"\xED\xA0\x80", "byte 0xED, which is not UTF-8"},    // a surrogate
        {"\xEF\xBF\xBE", "byte 0xEF, which is not UTF-8"},    // U+FFFE
        {"\xF4\x90\x80\x80", "byte 0xF4, which is not UTF-8"},  // past U+10FFFF
    };
    for (const auto& [text, why] : refused) EXPECT_EQ(UnwritableInMarkup(text).value_or("<writable>"), why);
    for (const std::string text : {"", "plain/path.png", "tab\there", "new\nline\r", "caf\xC3\xA9", "\xF0\x9F\xA7\xB1"}) {
        EXPECT_FALSE(UnwritableInMarkup(text)) << text;
    }
}

TEST(MarkupText, XmlAttributeKeepsEveryCharacter) {
    EXPECT_EQ(XmlAttribute("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&apos;");
    // An XML parser turns a literal tab or line break in an attribute into a space, so only
    // character references keep them.
    EXPECT_EQ(XmlAttribute("a\tb\nc\rd"), "a&#9;b&#10;c&#13;d");
    EXPECT_EQ(XmlAttribute("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(MarkupText, GodotStringEscapes) {
    EXPECT_EQ(GodotString("a\\b\"c\td\ne\rf"), "a\\\\b\\\"c\\td\\ne\\rf");
}

}  // namespace
}  // namespace tesmoral::engine
