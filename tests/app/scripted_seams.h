#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "app/modal_runner.h"
#include "app/open_file_chooser.h"
#include "room/plan_file_chooser.h"
#include "dialogs/message_boxes.h"

namespace tesmoral::testkit {

// Message boxes that record what they show (in one log, in order) and answer
// confirmations from a script; an unscripted confirmation is put to the
// answerer when there is one, and answers Cancel otherwise.
class ScriptedBoxes : public MessageBoxes {
public:
    void Notice(const QString& text) override {
        notices.push_back(text);
        log.push_back(QStringLiteral("notice: ") + text);
    }
    Answer Confirm(const QString& text, bool withCancel) override {
        confirmations.push_back(text);
        cancelOffered.push_back(withCancel);
        log.push_back(QStringLiteral("confirm: ") + text);
        if (answers.empty()) return answerer ? answerer(text, withCancel) : Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Error(const QString& message) override {
        errors.push_back(message);
        log.push_back(QStringLiteral("error: ") + message);
    }

    QStringList notices;
    QStringList confirmations;
    std::vector<bool> cancelOffered;
    QStringList errors;
    QStringList log;
    std::deque<Answer> answers;
    std::function<Answer(const QString& text, bool withCancel)> answerer;
};

// The open dialog's answers, one path per showing; an empty path, or an
// unscripted showing, is a cancelled dialog.
class ScriptedChooser : public OpenFileChooser {
public:
    std::optional<QString> Choose(QWidget*) override {
        ++shown;
        startFolders.push_back(StartFolder());
        if (answers.empty()) return std::nullopt;
        const QString path = answers.front();
        answers.pop_front();
        if (path.isEmpty()) return std::nullopt;
        return path;
    }

    int shown = 0;
    QStringList startFolders;  // the folder each showing started in
    std::deque<QString> answers;
};

// The room sandbox's plan choosers: one path per showing, as ScriptedChooser.
class ScriptedPlanChooser : public PlanFileChooser {
public:
    std::optional<QString> ChooseOpen(QWidget*) override { return Next(openAnswers, openShown); }
    std::optional<QString> ChooseSave(QWidget*) override { return Next(saveAnswers, saveShown); }

    int openShown = 0;
    int saveShown = 0;
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;

private:
    static std::optional<QString> Next(std::deque<QString>& answers, int& shown) {
        ++shown;
        if (answers.empty()) return std::nullopt;
        const QString path = answers.front();
        answers.pop_front();
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

// Plays the user's part in a modal dialog: each showing runs the next script,
// which works the dialog's controls and returns its modal result. An
// unscripted showing runs the fallback script when there is one, and is
// closed with Cancel otherwise.
class ScriptedRunner : public ModalRunner {
public:
    using Script = std::function<int(QDialog&)>;

    int Run(QDialog& dialog) override {
        shown.push_back(&dialog);
        if (scripts.empty()) return fallback ? fallback(dialog) : int(QDialog::Rejected);
        Script script = std::move(scripts.front());
        scripts.pop_front();
        return script(dialog);
    }

    std::vector<QDialog*> shown;
    std::deque<Script> scripts;
    Script fallback;
};

}  // namespace tesmoral::testkit
