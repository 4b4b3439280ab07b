/*
 * Turns the text of a Godot resource or scene into a list of sections, throwing at the first thing
 * that does not fit the grammar. ReadGodotResource cuts the text into lines and gives each line
 * that is read its own Cursor, which moves left to right and builds typed values. A bracketed line
 * opens a new section, and a property line is added to the section opened last, so the order of
 * lines decides ownership. Checks on a single value sit in Cursor; checks between lines and
 * sections sit in ReadGodotResource.
 */
#include "tests/engine/godot_resource_reader.h"

#include <cctype>
#include <cstdlib>

namespace tesmoral::testkit {

namespace {

// Reads one line from left to right. The position never passes the end of the text, which keeps
// the compare calls in Expect and Take within range: at the end they compare an empty rest and
// report a mismatch. Failures throw, so a caller never sees a half-read value.
class Cursor {
public:
    Cursor(const std::string& text, int line) : text_(text), line_(line) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("line " + std::to_string(line_) + ": " + why + " in '" + text_ + "'");
    }
    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end matches no character the callers test for, so they can peek without
    // checking AtEnd first.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void Expect(const std::string& literal) {
        if (text_.compare(at_, literal.size(), literal) != 0) Fail("expected '" + literal + "'");
        at_ += literal.size();
    }
    bool Take(const std::string& literal) {
        if (text_.compare(at_, literal.size(), literal) != 0) return false;
        at_ += literal.size();
        return true;
    }
    std::string Word() {
        // The cast matters: isalnum on a negative char, such as a UTF-8 byte where char is signed,
        // is undefined.
        const size_t from = at_;
        while (!AtEnd() && (std::isalnum(uint8_t(Peek())) || Peek() == '_')) ++at_;
        if (from == at_) Fail("expected a name");
        return text_.substr(from, at_ - from);
    }
    // Looser than Word, since property keys may hold ':' and '/', as in "0:0/0".
    std::string Key() {
        const size_t from = at_;
        while (!AtEnd() && Peek() != ' ' && Peek() != '=') ++at_;
        if (from == at_) Fail("expected a key");
        return text_.substr(from, at_ - from);
    }
    double Number(bool whole) {
        const size_t from = at_;
        if (Peek() == '-') ++at_;
        while (!AtEnd() && std::isdigit(uint8_t(Peek()))) ++at_;
        // With whole set, a '.' is left unread and the caller's next Expect fails on it: in
        // "Vector2i(1.5, 2)" the 1 is read, then ", " is expected where ".5" stands.
        if (!whole && Peek() == '.') {
            ++at_;
            while (!AtEnd() && std::isdigit(uint8_t(Peek()))) ++at_;
        }
        const std::string digits = text_.substr(from, at_ - from);
        if (digits.empty() || digits == "-" || digits.back() == '.') Fail("expected a number");
        return std::strtod(digits.c_str(), nullptr);
    }
    std::string String() {
        Expect("\"");
        std::string out;
        while (true) {
            if (AtEnd()) Fail("unterminated string");
            const char c = text_[at_++];
            if (c == '"') return out;
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and non-ASCII text would be refused as control characters.
            if (uint8_t(c) < 0x20) Fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) Fail("unterminated escape");
            const char e = text_[at_++];
            switch (e) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 't': out += '\t'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                default: Fail(std::string("unknown escape \\") + e);
            }
        }
    }
    GodotValue Value() {
        GodotValue value;
        if (Peek() == '"') {
            value.Type = GodotValue::Kind::String;
            value.Text = String();
            return value;
        }
        if (Peek() == '-' || std::isdigit(uint8_t(Peek()))) {
            const size_t from = at_;
            const double n = Number(false);
            // Only a '.' inside the number just read makes it a Float. In "format=3 path="a.png""
            // the first '.' lies beyond at_, so 3 stays an Int; with no '.' at all, find gives
            // npos, which is never below at_.
            value.Type = text_.find('.', from) < at_ ? GodotValue::Kind::Float : GodotValue::Kind::Int;
            value.Numbers = {n};
            return value;
        }
        const std::string name = Word();
        if (name == "true" || name == "false") {
            value.Type = GodotValue::Kind::Bool;
            value.Numbers = {name == "true" ? 1.0 : 0.0};
            return value;
        }
        Expect("(");
        if (name == "Vector2i") {
            value.Type = GodotValue::Kind::Vector2i;
            value.Numbers.push_back(Number(true));
            Expect(", ");
            value.Numbers.push_back(Number(true));
        } else if (name == "Color") {
            value.Type = GodotValue::Kind::Color;
            for (int i = 0; i < 4; ++i) {
                if (i > 0) Expect(", ");
                value.Numbers.push_back(Number(false));
                if (value.Numbers.back() < 0 || value.Numbers.back() > 1) Fail("colour channel out of 0..1");
            }
        } else if (name == "PackedVector2Array") {
            value.Type = GodotValue::Kind::PackedVector2Array;
            // Empty brackets give an empty array. A missing ')' cannot loop forever: at the end of
            // the line Expect or Number finds nothing to read and throws.
            for (bool first = true; Peek() != ')'; first = false) {
                if (!first) Expect(", ");
                value.Numbers.push_back(Number(false));
            }
            if (value.Numbers.size() % 2 != 0) Fail("a point without its y");
        } else if (name == "PackedByteArray") {
            // Format 3 writes the bytes as numbers; the base64 string of
            // format 4 is refused here.
            value.Type = GodotValue::Kind::PackedByteArray;
            for (bool first = true; Peek() != ')'; first = false) {
                if (!first) Expect(", ");
                value.Numbers.push_back(Number(true));
                if (value.Numbers.back() < 0 || value.Numbers.back() > 255) Fail("a byte out of 0..255");
            }
        } else if (name == "ExtResource" || name == "SubResource") {
            value.Type = name == "ExtResource" ? GodotValue::Kind::ExtResource : GodotValue::Kind::SubResource;
            value.Text = String();
        } else {
            Fail("unknown value type " + name);
        }
        Expect(")");
        return value;
    }

private:
    // A reference, not a copy: the line must outlive the cursor.
    const std::string& text_;
    int line_;
    size_t at_ = 0;
};

}  // namespace

// A Float is refused rather than cut down, so "3.0" does not pass for 3.
long GodotValue::Int() const {
    if (Type != Kind::Int) throw std::runtime_error("not an integer");
    return long(Numbers.at(0));
}

std::vector<GodotSection> ReadGodotResource(const std::string& text) {
    // The final line end also guarantees that the find below succeeds for every line. The empty
    // test must come first, as back() needs a character.
    if (text.empty() || text.back() != '\n') throw std::runtime_error("the file does not end in a line end");
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    std::vector<GodotSection> sections;
    // The order Godot's loader reads sections in: the header, external
    // resources, sub-resources, then the resource or the nodes.
    const auto rank = [](const std::string& tag) {
        if (tag == "ext_resource") return 1;
        if (tag == "sub_resource") return 2;
        if (tag == "resource" || tag == "node") return 3;
        return -1;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        Cursor cursor(line, int(i + 1));
        if (line.empty()) {
            // Refuses two blank lines in a row and a blank last line. The tests run in this order
            // so that the next line exists and has a first character before it is looked at.
            if (i + 1 >= lines.size() || lines[i + 1].empty() || lines[i + 1][0] != '[') {
                cursor.Fail("a blank line stands only before a section");
            }
            continue;
        }
        if (line.find('\r') != std::string::npos) cursor.Fail("carriage return");
        if (line[0] == '[') {
            if (i > 0 && !lines[i - 1].empty()) cursor.Fail("no blank line before the section");
            GodotSection section;
            section.Line = int(i + 1);
            cursor.Expect("[");
            section.Tag = cursor.Word();
            // Exactly one space goes before each attribute; a second one makes Word fail.
            while (cursor.Take(" ")) {
                const std::string name = cursor.Word();
                cursor.Expect("=");
                if (section.Attributes.count(name)) cursor.Fail("attribute " + name + " twice");
                GodotValue value = cursor.Value();
                if (value.Type != GodotValue::Kind::String && value.Type != GodotValue::Kind::Int) {
                    cursor.Fail("attribute " + name + " is neither a string nor a whole number");
                }
                section.Attributes[name] = value;
            }
            cursor.Expect("]");
            if (!cursor.AtEnd()) cursor.Fail("text after the section header");
            if (sections.empty()) {
                if (section.Tag != "gd_resource" && section.Tag != "gd_scene") {
                    cursor.Fail("the file must start with gd_resource or gd_scene");
                }
            } else {
                const bool scene = sections[0].Tag == "gd_scene";
                // A second header ends here too, because rank gives -1 for gd_resource and
                // gd_scene.
                if (rank(section.Tag) < 0) cursor.Fail("unknown section " + section.Tag);
                if (section.Tag == (scene ? "resource" : "node")) cursor.Fail(section.Tag + " in the wrong kind of file");
                // Equal ranks pass, so external resources, sub-resources and nodes may repeat.
                // Right after the header the previous rank is -1, so a section of any known rank
                // may follow.
                if (rank(section.Tag) < rank(sections.back().Tag)) cursor.Fail(section.Tag + " out of order");
                if (section.Tag == "resource" && sections.back().Tag == "resource") cursor.Fail("a second resource");
            }
            sections.push_back(section);
            continue;
        }
        if (sections.empty()) cursor.Fail("a property before the header");
        const std::string key = cursor.Key();
        cursor.Expect(" = ");
        // The cursor sees this line only, so a value that runs over several lines is refused.
        GodotValue value = cursor.Value();
        if (!cursor.AtEnd()) cursor.Fail("text after the value");
        // Properties is a vector to keep file order, so duplicates have to be searched for.
        for (const auto& [known, unused] : sections.back().Properties) {
            if (known == key) cursor.Fail("key " + key + " twice");
        }
        sections.back().Properties.emplace_back(key, value);
    }
    // The list is never empty here and starts with the header: the text has at least one line, and
    // anything but a header before the first section has thrown.
    return sections;
}

}  // namespace tesmoral::testkit
