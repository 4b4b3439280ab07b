#pragma once

#include <functional>

namespace tesmoral {

class MessageBoxes;

// Runs one handler that Qt called (a menu item, a button, a scroll bar, the
// close query). An error the handler does not catch ends it and every handler
// it called, and is shown in the error box; Qt's own frames never see the
// exception. Returns false when the handler ended on an error.
bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler);

}  // namespace tesmoral
