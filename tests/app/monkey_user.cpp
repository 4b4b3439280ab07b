/*
 * Plays the user's part in the boxes and dialogs the window shows, choosing at random and noting
 * what was chosen. Confirm answers a box from a table, while PlayDialog passes a dialog to the
 * routine for its type, which shows it, works its buttons, keys and lines until it closes and
 * returns its result. A save dialog goes through some DialogStep calls and then Finish calls until
 * it is gone. Confirmations, sessions and problems gather in members for the caller to collect,
 * and filesChanged reports folder changes made by the monkey itself.
 */
#include "tests/app/monkey_user.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialogs/about_box.h"
#include "dialogs/folder_list.h"
#include "dialogs/save_as_dialog.h"
#include "tests/app/monkey_log.h"
#include "tests/app/monkey_sandbox.h"
#include "tests/app/scripted_seams.h"

namespace tesmoral::testkit {

namespace {

struct Gesture {
    const char* name;
    Answer answer;
};

// What each way of leaving a confirmation box answers.
constexpr Gesture kWithCancel[] = {{"Yes", Answer::Yes},       {"Enter", Answer::Yes},
                                   {"No", Answer::No},         {"Cancel", Answer::Cancel},
                                   {"Escape", Answer::Cancel}, {"close box", Answer::Cancel}};
// Without a Cancel button Escape answers No, yet the close box still answers Cancel, so the window
// can get Cancel from a box that did not offer it.
constexpr Gesture kYesNo[] = {{"Yes", Answer::Yes},
                              {"Enter", Answer::Yes},
                              {"No", Answer::No},
                              {"Escape", Answer::No},
                              {"close box", Answer::Cancel}};

const char* AnswerName(Answer answer) {
    return answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancel";
}

std::string Text(const QString& text) { return text.toStdString(); }

}  // namespace

MonkeyUser::MonkeyUser(std::mt19937& random, MonkeySandbox& sandbox, ScriptedBoxes& boxes, MonkeyLog& log)
    : random_(random), sandbox_(sandbox), boxes_(boxes), log_(log) {}

// No box appears: the gesture is a name for the log, and its answer is returned straight away. The
// tables set the odds: with Cancel offered, two of the six rows say Yes, one No and three Cancel.
Answer MonkeyUser::Confirm(const QString& text, bool withCancel) {
    const Gesture gesture = withCancel ? kWithCancel[Pick(std::size(kWithCancel))] : kYesNo[Pick(std::size(kYesNo))];
    log_.Add("  confirm \"" + Text(text) + "\": " + gesture.name + " (" + AnswerName(gesture.answer) + ")");
    confirmations.push_back({text, withCancel, gesture.answer});
    return gesture.answer;
}

int MonkeyUser::PlayDialog(QDialog& dialog) {
    if (auto* save = dynamic_cast<TSaveAsDialog*>(&dialog)) return PlaySaveDialog(*save);
    if (auto* about = dynamic_cast<TAboutBox*>(&dialog)) return PlayAboutBox(*about);
    problems.push_back("an unknown dialog was shown");
    return QDialog::Rejected;
}

int MonkeyUser::PlayAboutBox(TAboutBox& box) {
    box.show();
    // Escape is meant to leave the box open, so one gesture may not be enough. With even picks,
    // ten Escapes running have odds of about one in a million (4 to the 10th is 1,048,576), so a
    // box still open then is reported and rejected by force.
    for (int attempt = 0; box.isVisible() && attempt < 10; ++attempt) {
        switch (Pick(4)) {
            case 0:
                log_.Add("  about box: OK");
                box.OKButton->click();
                break;
            case 1:
                log_.Add("  about box: Enter");
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case 2:
                log_.Add("  about box: Escape (stays open)");
                QTest::keyClick(&box, Qt::Key_Escape);
                if (!box.isVisible()) problems.push_back("Escape closed the about box");
                break;
            default:
                log_.Add("  about box: close box");
                box.close();
                break;
        }
    }
    if (box.isVisible()) {
        problems.push_back("the about box did not close");
        box.reject();
    }
    return box.result();
}

// Plays one showing of the dialog: zero to six random steps, then endings until it closes. An
// ending can leave it open, as OK and Enter must not close it while OK is greyed, hence the limit
// of 20 tries. One session is recorded per showing, also for a cancelled one.
int MonkeyUser::PlaySaveDialog(TSaveAsDialog& dialog) {
    SaveSession session;
    dialog.show();
    log_.Add("  save dialog at " + Text(dialog.CurrentFolder()));
    CheckOkButton(dialog, "showing the dialog");
    for (int steps = Pick(7); steps > 0; --steps) DialogStep(dialog, session);
    for (int attempt = 0; dialog.isVisible() && attempt < 20; ++attempt) Finish(dialog);
    if (dialog.isVisible()) {
        problems.push_back("the save dialog did not close");
        dialog.reject();
    }
    session.result = dialog.result();
    session.folder = dialog.CurrentFolder();
    session.ticks = dialog.Ticks();
    // One pick in eight takes away the folder just accepted, provided the monkey may remove it.
    // This happens before the result is returned, so the window comes to save into a folder that
    // is already gone.
    if (session.result == QDialog::Accepted && Pick(8) == 0 && sandbox_.RemovableFolders().contains(session.folder)) {
        log_.Add("  the chosen folder is removed meanwhile");
        sandbox_.RemoveFolder(session.folder);
        if (filesChanged) filesChanged();
    }
    sessions.push_back(session);
    return session.result;
}

// The twelve picks weight the steps: three for a tick, two for opening a save folder, one for each
// of the others. A step that does not apply at the moment does nothing but still uses up its turn.
void MonkeyUser::DialogStep(TSaveAsDialog& dialog, SaveSession& session) {
    switch (Pick(12)) {
        case 0:
        case 1:
        case 2: {
            const int item = Pick(TSaveAsDialog::kItemCount);
            const bool tick = !dialog.IsTicked(item);
            log_.Add("  save dialog: " + std::string(tick ? "tick " : "untick ") + std::to_string(item));
            dialog.CheckListBox1->item(item)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);  // the user's click
            CheckOkButton(dialog, "a tick");
            break;
        }
        case 3:
            log_.Add("  save dialog: Select All");
            dialog.SelectBtn->click();
            for (int i = 0; i < TSaveAsDialog::kItemCount; ++i)
                if (!dialog.IsTicked(i)) problems.push_back("Select All left an item unticked");
            CheckOkButton(dialog, "Select All");
            break;
        case 4:
            log_.Add("  save dialog: Deselect All");
            dialog.DeselectBtn->click();
            for (int i = 0; i < TSaveAsDialog::kItemCount; ++i)
                if (dialog.IsTicked(i)) problems.push_back("Deselect All left an item ticked");
            CheckOkButton(dialog, "Deselect All");
            break;
        case 5:
        case 6: {
            const QStringList& folders = sandbox_.SaveFolders();
            OpenFolder(dialog, folders[Pick(int(folders.size()))], session);
            break;
        }
        case 7: {
            const std::vector<int> rows = ReachableLines(dialog);
            if (!rows.empty()) OpenLine(dialog, rows[size_t(Pick(int(rows.size())))], false, session);
            break;
        }
        case 8: {
            const std::vector<int> rows = ReachableLines(dialog);
            if (rows.empty()) break;
            const int row = rows[size_t(Pick(int(rows.size())))];
            FolderList& list = *dialog.DirectoryListBox1;
            const QString before = list.CurrentFolder();
            log_.Add("  save dialog: click line " + Text(list.LinePath(row)));
            // The line has to be in view first: visualItemRect gives its place in the viewport as
            // scrolled now, and a click outside the viewport would miss it.
            list.scrollToItem(list.item(row));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
            if (list.CurrentFolder() != before) problems.push_back("a single click opened a folder");
            if (list.currentRow() != row) problems.push_back("a single click did not highlight its line");
            break;
        }
        // With OK enabled this step is skipped, because Enter on the list then confirms the
        // dialog; Finish has that as one of its endings.
        case 9:
            // Enter on the list opens the highlighted folder while OK is greyed.
            if (!dialog.OKBtn->isEnabled()) OpenLine(dialog, dialog.DirectoryListBox1->currentRow(), true, session);
            break;
        case 10:
            if (sandbox_.RemovableFolders().contains(dialog.CurrentFolder())) {
                log_.Add("  the list's folder is removed meanwhile");
                sandbox_.RemoveFolder(dialog.CurrentFolder());
                if (filesChanged) filesChanged();
            }
            break;
        default:
            log_.Add("  the save folders are created again meanwhile");
            sandbox_.RecreateSaveFolders();
            if (filesChanged) filesChanged();
            break;
    }
}

void MonkeyUser::Finish(TSaveAsDialog& dialog) {
    const int ending = Pick(6);
    // Before a confirming ending, the monkey makes sure the tiles would go
    // into the sandbox: it never saves outside it.
    if (ending <= 2 && dialog.OKBtn->isEnabled() && !sandbox_.Contains(dialog.CurrentFolder())) {
        // ExistingSaveFolder picks a folder that is there, so opening it should give no error
        // line, and the session made for this call can be dropped.
        SaveSession ignored;
        OpenFolder(dialog, ExistingSaveFolder(), ignored);
    }
    switch (ending) {
        case 0:
            log_.Add("  save dialog: OK" + std::string(dialog.OKBtn->isEnabled() ? "" : " (greyed)"));
            dialog.OKBtn->click();
            break;
        case 1:
            log_.Add("  save dialog: Enter" + std::string(dialog.OKBtn->isEnabled() ? "" : " (OK greyed)"));
            QTest::keyClick(&dialog, Qt::Key_Return);
            break;
        case 2:
            // While OK is greyed, Enter would open the highlighted folder instead of ending the
            // dialog, so the attempt passes without a key.
            if (dialog.OKBtn->isEnabled()) {
                log_.Add("  save dialog: Enter on the folder list");
                QTest::keyClick(dialog.DirectoryListBox1, Qt::Key_Return);
            }
            break;
        case 3:
            log_.Add("  save dialog: Cancel");
            dialog.CancelBtn->click();
            break;
        case 4:
            log_.Add("  save dialog: Escape");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        default:
            log_.Add("  save dialog: close box");
            dialog.close();
            break;
    }
    // The button's state is read after the gesture. Endings 0 to 2 with OK greyed must leave the
    // dialog open; Cancel, Escape and the close box may close it whatever is ticked.
    if (ending <= 2 && !dialog.OKBtn->isEnabled() && !dialog.isVisible())
        problems.push_back("the save dialog closed by Enter or OK while OK was greyed");
}

void MonkeyUser::OpenFolder(TSaveAsDialog& dialog, const QString& folder, SaveSession& session) {
    log_.Add("  save dialog: open folder " + Text(folder));
    // The folder and the error count are noted before the call, since CheckOpened judges by the
    // change: the list may already hold errors from earlier steps.
    const QString before = dialog.CurrentFolder();
    const qsizetype errorsBefore = boxes_.errors.size();
    dialog.OpenFolder(folder);
    CheckOpened(dialog, folder, before, errorsBefore, session);
}

void MonkeyUser::OpenLine(TSaveAsDialog& dialog, int row, bool byEnter, SaveSession& session) {
    FolderList& list = *dialog.DirectoryListBox1;
    // currentRow() is -1 when no line is highlighted; then there is nothing to open.
    if (row < 0 || row >= list.count()) return;
    const QString folder = list.LinePath(row);
    const QString before = list.CurrentFolder();
    const qsizetype errorsBefore = boxes_.errors.size();
    list.scrollToItem(list.item(row));
    if (byEnter) {
        log_.Add("  save dialog: Enter on line " + Text(folder));
        QTest::keyClick(&list, Qt::Key_Return);
    } else {
        log_.Add("  save dialog: double-click line " + Text(folder));
        // What a real double click delivers: press, release, double-click, release.
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    }
    CheckOpened(dialog, folder, before, errorsBefore, session);
    if (!dialog.isVisible()) problems.push_back("opening a folder closed the save dialog");
}

// There are two allowed outcomes. An existing folder is opened with no error; a missing one leaves
// the list at before and adds exactly one error that names it.
void MonkeyUser::CheckOpened(TSaveAsDialog& dialog, const QString& folder, const QString& before,
                             qsizetype errorsBefore, SaveSession& session) {
    // cleanPath tidies the text, for example "a/b/../c" to "a/c", so that two spellings of one
    // folder compare as equal.
    const QString clean = QDir::cleanPath(folder);
    const qsizetype errors = boxes_.errors.size() - errorsBefore;
    if (QFileInfo(clean).isDir()) {
        if (dialog.CurrentFolder() != clean)
            problems.push_back("the folder list is at " + Text(dialog.CurrentFolder()) + ", not at " + Text(clean));
        if (errors != 0) problems.push_back("opening an existing folder showed an error");
        return;
    }
    if (dialog.CurrentFolder() != before) problems.push_back("the folder list moved to a missing folder");
    if (errors != 1 || !boxes_.errors.back().startsWith(QStringLiteral("Cannot open folder ") + clean)) {
        problems.push_back("opening the missing folder " + Text(clean) + " did not show its error once");
        return;
    }
    session.boxLines << QStringLiteral("error: ") + boxes_.errors.back();
}

// OK must be enabled exactly when at least one item is ticked. The text in after only names the
// preceding step in the message.
void MonkeyUser::CheckOkButton(const TSaveAsDialog& dialog, const char* after) {
    bool anyTicked = false;
    for (int i = 0; i < TSaveAsDialog::kItemCount; ++i) anyTicked = anyTicked || dialog.IsTicked(i);
    if (dialog.OKBtn->isEnabled() != anyTicked)
        problems.push_back(std::string("after ") + after + ", OK is " + (anyTicked ? "greyed" : "enabled") +
                           " with " + (anyTicked ? "items" : "no item") + " ticked");
}

std::vector<int> MonkeyUser::ReachableLines(const TSaveAsDialog& dialog) const {
    // Lines inside the folder that holds the sandbox: the monkey never
    // wanders through the rest of the file system.
    const QString outer = QString::fromStdString(sandbox_.Root().parent_path().string());
    std::vector<int> rows;
    const FolderList& list = *dialog.DirectoryListBox1;
    for (int row = 0; row < list.count(); ++row) {
        // The slash keeps neighbours out: with outer "/tmp/a", the path "/tmp/a/sandbox" counts
        // and "/tmp/ab" does not. The outer folder itself counts too.
        const QString path = list.LinePath(row);
        if (path == outer || path.startsWith(outer + u'/')) rows.push_back(row);
    }
    return rows;
}

QString MonkeyUser::ExistingSaveFolder() {
    // The folders are looked up anew on each call, since the monkey removes and recreates them.
    // The pick below needs at least one, so the list must not end up empty.
    QStringList existing;
    for (const QString& folder : sandbox_.SaveFolders())
        if (QFileInfo(folder).isDir()) existing << folder;
    return existing[Pick(int(existing.size()))];  // the working directory always exists
}

}  // namespace tesmoral::testkit
