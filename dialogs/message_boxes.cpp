#include "dialogs/message_boxes.h"

namespace tesmoral {

QString ErrorBoxText(const QString& message) {
    // An empty message has no last character to compare, so it stays as it is.
    if (message.isEmpty() || message.back() <= QChar(u'.')) return message;
    return message + u'.';
}

}  // namespace tesmoral
