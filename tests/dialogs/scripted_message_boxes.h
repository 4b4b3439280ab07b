#pragma once

#include <deque>

#include <QString>
#include <QStringList>

#include "dialogs/message_boxes.h"

namespace tesmoral::testkit {

// Message boxes that record what they were asked to show and answer
// confirmations from a script, without any window.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    void Notice(const QString& text) override { notices.push_back(text); }
    Answer Confirm(const QString& text, bool) override {
        confirmations.push_back(text);
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Error(const QString& message) override { errors.push_back(message); }

    QStringList notices;
    QStringList confirmations;
    QStringList errors;
    std::deque<Answer> answers;
};

}  // namespace tesmoral::testkit
