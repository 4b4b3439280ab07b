#pragma once

#include "dialogs/message_boxes.h"

namespace tesmoral {

// The program's message boxes as real modal windows, centred on the screen.
class QtMessageBoxes : public MessageBoxes {
public:
    // parent: the window the boxes belong to (may be null).
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    void Notice(const QString& text) override;
    Answer Confirm(const QString& text, bool withCancel) override;
    void Error(const QString& message) override;

private:
    QWidget* parent_;
};

}  // namespace tesmoral
