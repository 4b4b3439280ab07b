// Opening, closing and leaving, with the save-changes prompt in front of each.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/taction.h"
#include "tests/app/window_fixture.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {
namespace {

using WorkflowTest = WindowTest;

enum class Command { Open, Close, Exit };
// How the save step of a case ends. NotAsked also covers a prompt answered No or Cancel: no save
// dialog opens, so no script is queued.
enum class SaveOutcome { NotAsked, Completed, DialogCancelled, FolderMissing, OverwriteRefused };

// One row of the prompt table: the command, the state before it, what the user answers, and what
// must hold afterwards.
struct PromptCase {
    const char* name;
    Command command;
    bool changed;                  // a setting changed since the open
    std::vector<Answer> answers;   // prompt, then the overwrite question
    SaveOutcome save;
    // Whether the command is carried through; CanProceed must then read 1, otherwise 0.
    bool goesOn;
    // The expected Modified flag. Answering No does not clear it by itself: OpenNo and ExitNo end
    // at 1, while CloseNo ends at 0 because the document is closed.
    int modifiedAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the struct would appear as raw bytes.
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class PromptTable : public WindowTest, public testing::WithParamInterface<PromptCase> {};

// Brings the window to the state the row describes, queues the dialog script and the answers, runs
// one command, then checks the command's visible effect, the questions asked, the workflow flags
// and the files on disk.
TEST_P(PromptTable, PromptDecidesWhetherTheCommandGoesOn) {
    const PromptCase& c = GetParam();
    Start();
    OpenTexture();
    if (c.changed) ChangeSetting();
    const QString target = Folder("tiles");
    switch (c.save) {
        case SaveOutcome::NotAsked:
            break;
        case SaveOutcome::Completed:
        case SaveOutcome::OverwriteRefused:
            // Both outcomes run the same script, OK with two tiles ticked. The second answer in
            // the row separates them: Yes writes the files, No or Cancel refuses.
            runner.scripts.push_back(SaveTo({0, 6}, target));
            break;
        case SaveOutcome::DialogCancelled:
            runner.scripts.push_back(CancelIn(target));
            break;
        case SaveOutcome::FolderMissing:
            runner.scripts.push_back([this, target](QDialog& dialog) {
                // The folder must still exist while the script opens it in the dialog, and be gone
                // before the result gets back to the main window. Removing it any earlier would
                // test the dialog's list instead of the missing-folder notice. These rows carry a
                // single Yes, as the overwrite question is not reached.
                const int result = SaveTo({0}, target)(dialog);
                QDir(target).removeRecursively();  // the folder goes while the dialog closes
                return result;
            });
            break;
    }
    boxes.answers.assign(c.answers.begin(), c.answers.end());
    // OpenTexture has already used the chooser once, so the Open case compares the difference and
    // not the total.
    const int choosersBefore = chooser.shown;

    // Each command has its own sign of having gone on: Open shows the chooser, Close disables the
    // document's controls, Exit hides the window.
    switch (c.command) {
        case Command::Open:
            form->mmOpen->trigger();  // the open dialog is then cancelled
            EXPECT_EQ(chooser.shown - choosersBefore, c.goesOn ? 1 : 0);
            EXPECT_TRUE(form->CloseFile->isEnabled());  // the texture stays either way
            break;
        case Command::Close:
            form->mmClose->trigger();
            EXPECT_EQ(form->CloseFile->isEnabled(), !c.goesOn);
            EXPECT_EQ(form->AdjustmentPanel->isEnabled(), !c.goesOn);
            break;
        case Command::Exit:
            form->mmExit->trigger();
            EXPECT_EQ(form->isVisible(), !c.goesOn);
            break;
    }
    // The number of questions must match the number of scripted answers, so a prompt that is
    // skipped or asked twice fails here. Completed rows expect two: the save prompt, then the
    // overwrite question, which comes even though the target folder is new and empty.
    EXPECT_EQ(boxes.confirmations.size(), qsizetype(c.changed ? c.answers.size() : 0));
    if (c.changed) {
        EXPECT_EQ(boxes.confirmations[0], QStringLiteral("Do you want to save the changes made..?"));
        EXPECT_TRUE(boxes.cancelOffered[0]);
    }
    EXPECT_EQ(form->Workflow.Modified(), c.modifiedAfter);
    EXPECT_EQ(form->Workflow.CanProceed(), c.goesOn ? 1 : 0);
    // The saving flag has to be down again however the save ended.
    EXPECT_EQ(form->Workflow.SavingSet(), 0);
    EXPECT_TRUE(boxes.errors.isEmpty());
    // In the FolderMissing rows the script has removed the target, which counts as no files
    // written.
    const QStringList written = QDir(target).exists() ? FilesIn(target) : QStringList();
    // The parentheses around the braced list are needed: the preprocessor would otherwise split
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(written, c.save == SaveOutcome::Completed ? (QStringList{"junct01.bmp", "junct07.bmp"}) : QStringList());
    if (c.save == SaveOutcome::FolderMissing) {
        EXPECT_EQ(boxes.notices, (QStringList{"Can not find Directory..! Files not saved..!"}));
    }
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores. As an example, OpenYesSaved changes a setting, answers Yes to the prompt and Yes to
// overwriting, and expects two files, the chooser shown once more and Modified back at 0.
const PromptCase kPromptCases[] = {
    {"OpenUnchanged", Command::Open, false, {}, SaveOutcome::NotAsked, true, 0},
    {"OpenCancel", Command::Open, true, {Answer::Cancel}, SaveOutcome::NotAsked, false, 1},
    {"OpenNo", Command::Open, true, {Answer::No}, SaveOutcome::NotAsked, true, 1},
    {"OpenYesSaved", Command::Open, true, {Answer::Yes, Answer::Yes}, SaveOutcome::Completed, true, 0},
    {"OpenYesDialogCancelled", Command::Open, true, {Answer::Yes}, SaveOutcome::DialogCancelled, false, 1},
    {"OpenYesFolderMissing", Command::Open, true, {Answer::Yes}, SaveOutcome::FolderMissing, false, 1},
    {"OpenYesOverwriteRefused", Command::Open, true, {Answer::Yes, Answer::No}, SaveOutcome::OverwriteRefused, false, 1},
    {"CloseUnchanged", Command::Close, false, {}, SaveOutcome::NotAsked, true, 0},
    {"CloseCancel", Command::Close, true, {Answer::Cancel}, SaveOutcome::NotAsked, false, 1},
    {"CloseNo", Command::Close, true, {Answer::No}, SaveOutcome::NotAsked, true, 0},
    {"CloseYesSaved", Command::Close, true, {Answer::Yes, Answer::Yes}, SaveOutcome::Completed, true, 0},
    {"CloseYesDialogCancelled", Command::Close, true, {Answer::Yes}, SaveOutcome::DialogCancelled, false, 1},
    {"CloseYesOverwriteRefused", Command::Close, true, {Answer::Yes, Answer::Cancel}, SaveOutcome::OverwriteRefused, false, 1},
    {"ExitUnchanged", Command::Exit, false, {}, SaveOutcome::NotAsked, true, 0},
    {"ExitCancel", Command::Exit, true, {Answer::Cancel}, SaveOutcome::NotAsked, false, 1},
    {"ExitNo", Command::Exit, true, {Answer::No}, SaveOutcome::NotAsked, true, 1},
    {"ExitYesSaved", Command::Exit, true, {Answer::Yes, Answer::Yes}, SaveOutcome::Completed, true, 0},
    {"ExitYesDialogCancelled", Command::Exit, true, {Answer::Yes}, SaveOutcome::DialogCancelled, false, 1},
    {"ExitYesFolderMissing", Command::Exit, true, {Answer::Yes}, SaveOutcome::FolderMissing, false, 1},
};

// Names the tests after their rows, such as
// Commands/PromptTable.PromptDecidesWhetherTheCommandGoesOn/OpenCancel, where the default would be
// an index.
INSTANTIATE_TEST_SUITE_P(Commands, PromptTable, testing::ValuesIn(kPromptCases),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// A refused exit must leave nothing behind that answers for the next one: the second attempt has
// to ask again and follow its own answer.
TEST_F(WorkflowTest, CancelledExitAsksAgainNextTime) {
    Start();
    OpenTexture();
    ChangeSetting();
    boxes.answers = {Answer::Cancel};
    form->mmExit->trigger();
    EXPECT_TRUE(form->isVisible());
    boxes.answers = {Answer::No};
    // close() returns true when the window accepts the close event, so this also shows that No
    // lets the exit through.
    EXPECT_TRUE(form->close());  // the close box asks the same question
    EXPECT_EQ(boxes.confirmations.size(), 2);
    EXPECT_FALSE(form->isVisible());
}

// No allows the open to go on but does not discard the change. As the chooser is then cancelled,
// the old document stays with its unsaved change, and the next command has to ask again.
TEST_F(WorkflowTest, NoThenCancelledOpenKeepsTheChangePending) {
    Start();
    OpenTexture();
    ChangeSetting();
    boxes.answers = {Answer::No};
    form->mmOpen->trigger();  // open dialog cancelled
    EXPECT_EQ(form->Workflow.Modified(), 1);
    boxes.answers = {Answer::Cancel};
    form->mmClose->trigger();
    EXPECT_EQ(boxes.confirmations.size(), 2);
    EXPECT_TRUE(form->CloseFile->isEnabled());
}

// Follows one document through open and close, and pins down both what closing disables and what
// it leaves alone.
TEST_F(WorkflowTest, OpenEnablesTheDocumentAndCloseDisablesItAgain) {
    Start();
    const QString path = WriteTexture();
    Open(path);
    EXPECT_EQ(form->Workflow.CurrentFileName(), path);
    EXPECT_TRUE(form->SaveSelection->isEnabled());
    EXPECT_TRUE(form->CloseFile->isEnabled());
    EXPECT_TRUE(form->mmSave->isEnabled());
    EXPECT_TRUE(form->mmClose->isEnabled());
    EXPECT_TRUE(form->mmOptions->menuAction()->isEnabled());
    EXPECT_TRUE(form->AdjustmentPanel->isEnabled());
    EXPECT_TRUE(form->ReSetDefaultsButton->isEnabled());
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    // Kept for the check after closing, which expects the same width: 15 * 73 + 150 = 1245.
    const int range = form->ScrollBox1->widget()->width();
    EXPECT_EQ(range, 15 * 73 + 150);

    form->mmClose->trigger();
    EXPECT_FALSE(form->SaveSelection->isEnabled());
    EXPECT_FALSE(form->CloseFile->isEnabled());
    EXPECT_FALSE(form->sbSaveFile->isEnabled());
    EXPECT_FALSE(form->mmOptions->menuAction()->isEnabled());
    EXPECT_FALSE(form->AdjustmentPanel->isEnabled());
    EXPECT_FALSE(form->ReSetDefaultsButton->isEnabled());
    // Closing leaves the bars, labels, path, range and texture as they were.
    EXPECT_EQ(form->WallHeight->value(), 64);
    EXPECT_EQ(form->WallHeightLabel->text(), QStringLiteral("64"));
    EXPECT_EQ(form->Workflow.CurrentFileName(), path);
    EXPECT_EQ(form->ScrollBox1->widget()->width(), range);
    EXPECT_FALSE(form->renderer.imgImported.Empty());
    // The strip itself is blanked by closing, although the imported texture stays. Every fifth row
    // and third column is sampled, and ASSERT stops at the first pixel that differs instead of
    // reporting them all.
    const Surface& strip = form->renderer.imgJunctionSet;
    for (int y = 0; y < strip.Height(); y += 5)
        for (int x = 0; x < 1300; x += 3) ASSERT_EQ(strip.Pixel(x, y), kWhite);
}

TEST_F(WorkflowTest, MissingFileGivesTheNoticeWithItsNameLowered) {
    Start();
    const QString missing = QString::fromStdString(temp.File("Gone Walls \u00C4X.BMP"));
    Open(missing);
    EXPECT_EQ(boxes.notices, (QStringList{QStringLiteral("Could not open file [ gone walls \u00C4x.bmp ] ..!")}));
    // The current file name moves to the requested path even though nothing was opened.
    EXPECT_EQ(form->Workflow.CurrentFileName(), missing);
    EXPECT_FALSE(form->SaveSelection->isEnabled());
    EXPECT_FALSE(form->AdjustmentPanel->isEnabled());
    EXPECT_EQ(Renders(), 0);
    EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(WorkflowTest, UnreadableFirstTextureLeavesTheEmptyState) {
    Start();
    const std::string bad = temp.File("broken.bmp");
    // Five bytes that begin with the BMP signature but end inside the file header. The file
    // exists, so the failure is reported as an error and not through the missing-file notice.
    WriteFile(bad, {'B', 'M', 1, 2, 3});
    Open(QString::fromStdString(bad));
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_FALSE(boxes.errors[0].isEmpty());
    EXPECT_TRUE(boxes.notices.isEmpty());
    EXPECT_EQ(form->Workflow.CurrentFileName(), QString::fromStdString(bad));
    // Nothing can be saved or closed: a save would render with H, T and S at 0.
    EXPECT_FALSE(form->SaveSelection->isEnabled());
    EXPECT_FALSE(form->CloseFile->isEnabled());
    EXPECT_FALSE(form->mmSave->isEnabled());
    EXPECT_FALSE(form->sbSaveFile->isEnabled());
    EXPECT_FALSE(form->mmClose->isEnabled());
    EXPECT_FALSE(form->mmOptions->menuAction()->isEnabled());
    EXPECT_FALSE(form->AdjustmentPanel->isEnabled());
    EXPECT_FALSE(form->ReSetDefaultsButton->isEnabled());
    // The bar still has its value from before any texture; a successful open sets it to 64, as
    // checked at the end.
    EXPECT_EQ(form->WallHeight->value(), 16);
    EXPECT_EQ(Renders(), 0);
    EXPECT_EQ(form->Workflow.SavingSet(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);

    // A good texture afterwards opens as on a fresh start.
    boxes.errors.clear();
    // The recorded error had to be cleared first, because OpenTexture asserts that the error list
    // is empty.
    OpenTexture();
    EXPECT_TRUE(form->SaveSelection->isEnabled());
    EXPECT_EQ(form->WallHeight->value(), 64);
}

// The prompt is answered No, so the open reaches the broken file and fails there. The earlier
// texture, its settings and the pending change must all survive that failure.
TEST_F(WorkflowTest, UnreadableTextureAfterAChangeKeepsTheOldTextureAndTheFlags) {
    Start();
    OpenTexture();
    ChangeSetting();
    const std::string bad = temp.File("broken.bmp");
    WriteFile(bad, {'B', 'M', 1, 2, 3});
    // Counted after the change, so that a pass run by the failed open would show up as a
    // difference.
    const int rendersBefore = Renders();
    boxes.answers = {Answer::No};
    Open(QString::fromStdString(bad));
    EXPECT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(Renders(), rendersBefore);
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    EXPECT_TRUE(form->AdjustmentPanel->isEnabled());
    EXPECT_EQ(form->WallThickness->value(), 4);  // the defaults were not applied
    EXPECT_FALSE(form->renderer.imgImported.Empty());
}

TEST_F(WorkflowTest, SavedChangesLetEveryCommandGoOnWithoutAPrompt) {
    Start();
    OpenTexture();
    ChangeSetting();
    runner.scripts.push_back(SaveTo({3}, Folder("out")));
    // A direct save does not ask whether to save changes, so this one answer goes to the overwrite
    // question.
    boxes.answers = {Answer::Yes};
    form->mmSave->trigger();
    EXPECT_EQ(form->Workflow.Modified(), 0);
    form->mmOpen->trigger();   // open dialog cancelled
    form->mmClose->trigger();
    EXPECT_EQ(boxes.confirmations.size(), 1);  // only the overwrite question
    // Once in OpenTexture and once for the cancelled open.
    EXPECT_EQ(chooser.shown, 2);
    EXPECT_FALSE(form->CloseFile->isEnabled());
}

// A save that fails while writing must stop the open, close or exit that led to it. All three are
// tried on one window, which works because none of them may go on.
TEST_F(WorkflowTest, FailedSaveFromThePromptStopsTheCommandThatAskedForIt) {
    Start();
    OpenTexture();
    ChangeSetting();
    const QString target = Folder("locked");
    const QString blocked = target + QStringLiteral("/junct01.bmp");
    // Takes the name that tile 0 is saved under and makes it read-only, so creating the file fails
    // after both questions were answered Yes.
    WriteFile(blocked.toStdString(), {1, 2, 3});
    QFile::setPermissions(blocked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    struct Attempt {
        const char* name;
        std::function<void()> run;
        // Reads the visible effect of the command; true means it was carried out despite the
        // failed save.
        std::function<bool()> wentOn;
    };
    // The open attempt compares with 1 because OpenTexture has already shown the chooser once.
    const Attempt attempts[] = {
        {"open", [this] { form->mmOpen->trigger(); }, [this] { return chooser.shown > 1; }},
        {"close", [this] { form->mmClose->trigger(); }, [this] { return !form->CloseFile->isEnabled(); }},
        {"exit", [this] { form->mmExit->trigger(); }, [this] { return !form->isVisible(); }},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        // The previous round's save cleared Modified before it failed, so without a fresh change
        // the next command would not prompt at all.
        form->Workflow.MarkChanged();
        boxes.errors.clear();
        boxes.answers = {Answer::Yes, Answer::Yes};
        runner.scripts.push_back(SaveTo({0}, target));
        attempt.run();
        EXPECT_EQ(boxes.errors, (QStringList{QStringLiteral("Cannot create file ") + blocked}));
        // The box text is the recorded message with a full stop added.
        EXPECT_EQ(ErrorBoxText(boxes.errors.value(0)), QStringLiteral("Cannot create file ") + blocked + ".");
        // The visible effect is what proves the stop here: CanProceed reads 1 below, unlike in the
        // PromptTable rows where the save was cancelled or refused.
        EXPECT_FALSE(attempt.wentOn());
        // The save began: the flags it set before the pass stay.
        EXPECT_EQ(form->Workflow.SavingSet(), 0);
        EXPECT_EQ(form->Workflow.Modified(), 0);
        EXPECT_EQ(form->Workflow.CanProceed(), 1);
    }
}

}  // namespace
}  // namespace tesmoral::testkit
