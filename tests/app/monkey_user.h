#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/message_boxes.h"
#include "tests/app/monkey_model.h"

class QDialog;

namespace tesmoral {
class TAboutBox;
class TSaveAsDialog;
}  // namespace tesmoral

namespace tesmoral::testkit {

class MonkeyLog;
class MonkeySandbox;
class ScriptedBoxes;

// Plays the user's part whenever the window asks something: answers each
// confirmation box by a random gesture (a button, Enter, Escape or the close
// box) and works the save dialog and the about box with random steps. It
// records what it answered, for the model, and checks the dialog's own
// rules as it goes.
class MonkeyUser {
public:
    MonkeyUser(std::mt19937& random, MonkeySandbox& sandbox, ScriptedBoxes& boxes, MonkeyLog& log);

    Answer Confirm(const QString& text, bool withCancel);
    int PlayDialog(QDialog& dialog);

    // Taken by the model at the end of each action.
    std::deque<Confirmation> confirmations;
    std::deque<SaveSession> sessions;
    std::vector<std::string> problems;
    // Called right after the monkey changed the sandbox itself (before any
    // tile of the action is written), so that the snapshot can be retaken.
    std::function<void()> filesChanged;

private:
    int PlaySaveDialog(TSaveAsDialog& dialog);
    int PlayAboutBox(TAboutBox& box);
    void DialogStep(TSaveAsDialog& dialog, SaveSession& session);
    // One way of closing the dialog; OK and Enter do nothing while OK is greyed.
    void Finish(TSaveAsDialog& dialog);
    void OpenFolder(TSaveAsDialog& dialog, const QString& folder, SaveSession& session);
    // Opens a line's folder by a double click, or by Enter on the highlighted line.
    void OpenLine(TSaveAsDialog& dialog, int row, bool byEnter, SaveSession& session);
    // Checks what opening folder did: the list moved there, or it reported
    // the folder in the error box and stayed.
    void CheckOpened(TSaveAsDialog& dialog, const QString& folder, const QString& before, qsizetype errorsBefore,
                     SaveSession& session);
    std::vector<int> ReachableLines(const TSaveAsDialog& dialog) const;
    QString ExistingSaveFolder();
    void CheckOkButton(const TSaveAsDialog& dialog, const char* after);
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937& random_;
    MonkeySandbox& sandbox_;
    ScriptedBoxes& boxes_;
    MonkeyLog& log_;
};

}  // namespace tesmoral::testkit
