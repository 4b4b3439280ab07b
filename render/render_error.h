#pragma once

#include <stdexcept>
#include <string>

namespace tesmoral {

// An error that ends the step that raised it and every step that called it.
// what() is the program's own message text, without the full stop that the
// error box adds.
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tesmoral
