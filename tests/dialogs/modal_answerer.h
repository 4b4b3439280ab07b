#pragma once

#include <functional>

class QWidget;

namespace tesmoral::testkit {

// Waits (inside the event loop that a modal exec() runs) until a visible
// modal window is up, then hands it to act. If act leaves the window open,
// it is closed with done(-1) after a while so that a test cannot hang, and
// Stuck() turns true.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> act);

    bool Acted() const { return acted_; }
    bool Stuck() const { return stuck_; }

private:
    bool acted_ = false;
    bool stuck_ = false;
};

}  // namespace tesmoral::testkit
