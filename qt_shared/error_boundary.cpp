#include "qt_shared/error_boundary.h"

#include <exception>

#include <QString>

#include "dialogs/message_boxes.h"

namespace tesmoral {

bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        // RenderError is a std::exception whose what() is the program's message.
        boxes.Error(QString::fromStdString(error.what()));
        return false;
    }
}

}  // namespace tesmoral
