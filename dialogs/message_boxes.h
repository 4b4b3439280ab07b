#pragma once

#include <QString>

class QWidget;

namespace tesmoral {

// The answer of a confirmation box.
enum class Answer { Yes, No, Cancel };

// The program's three kinds of modal box, behind an interface so that tests
// can answer them without a person.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Notice box: caption "Tesmoral", the message, one "OK" button, no icon.
    virtual void Notice(const QString& text) = 0;

    // Confirmation box: caption "Confirm", question icon, buttons "&Yes",
    // "&No" and, when withCancel, "Cancel". Yes is the default (Enter);
    // Escape answers Cancel when that button is present, else No; the close
    // box answers Cancel even without a Cancel button.
    virtual Answer Confirm(const QString& text, bool withCancel) = 0;

    // Error box: caption "Tesmoral", error icon, one "OK" button. Shows the
    // message with the full-stop rule of ErrorBoxText applied.
    virtual void Error(const QString& message) = 0;
};

// The error box's text: the message followed by "." when its last character
// sorts after "." (a message already ending in "." or in a character that
// sorts before it gets none).
QString ErrorBoxText(const QString& message);

}  // namespace tesmoral
