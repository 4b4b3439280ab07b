#pragma once

#include <cstddef>
#include <string>

namespace tesmoral::engine {

// The UTF-8 character that starts at text[at] (at < text.size()): its code
// point and length in bytes, or length 0 when the bytes there are not one (a
// stray or missing continuation byte, an overlong form, a surrogate, a code
// beyond U+10FFFF). The one reading of UTF-8 for plans and file texts alike.
struct Utf8Char {
    char32_t Code = 0;
    size_t Length = 0;
};

Utf8Char DecodeUtf8(const std::string& text, size_t at);

}  // namespace tesmoral::engine
