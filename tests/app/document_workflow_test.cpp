// The document workflow on its own, without a window: a host that records
// every box, dialog, step and widget change in order and answers from a
// script, and a table of commands with what each must do.
#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QSettings>

#include <gtest/gtest.h>

#include "app/document_host.h"
#include "app/document_workflow.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral::testkit {
namespace {

// These four are whole log lines, the prefix RecordingHost writes plus the message. The table
// compares them character by character, so a change to the workflow's wording, dots and spaces
// included, has to be made here too.
const std::string kPrompt = "confirm+cancel: Do you want to save the changes made..?";
const std::string kOverwrite = "confirm: Tesmoral will overwrite any existing files of same name..! Continue..?";
const std::string kNoFolder = "notice: Can not find Directory..! Files not saved..!";
const std::string kCreateFolder = "confirm: The folder does not exist yet..! Create it and export..?";

// Plays the window's part: logs each call as a short line and answers from
// its script. The save dialog "OK"s into saveDialog's folder, the export
// dialog into exportDialog's, or each is cancelled when there is none.
class RecordingHost : public DocumentHost {
public:
    void Notice(const QString& text) override { log.push_back("notice: " + text.toStdString()); }
    // The prefix records whether Cancel was offered, so a question asked with the wrong buttons
    // shows up in the log. A question beyond the script adds a line of its own, which makes the
    // table's log comparison fail, and gets Cancel instead of reading the front of an empty deque.
    Answer Confirm(const QString& text, bool withCancel) override {
        log.push_back(std::string(withCancel ? "confirm+cancel: " : "confirm: ") + text.toStdString());
        if (answers.empty()) {
            log.push_back("(unscripted question)");
            return Answer::Cancel;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RepaintNow() override { log.push_back("repaint"); }
    std::optional<QString> RunSaveDialog() override {
        log.push_back("save dialog");
        return saveDialog;
    }
    // Calls back into the workflow, so a save begun from the prompt logs "SaveSelection" and then
    // the save's own steps. A test that calls workflow.SaveSelection() itself does not pass
    // through here and has no such line.
    void ExecuteSaveSelection() override {
        log.push_back("SaveSelection");
        workflow->SaveSelection();
    }
    // The path is logged relative to root, which keeps the expected logs free of the temporary
    // directory's name. The line is written before the throw, so a failed load is still seen in
    // the log. The file's contents are not read: the name alone decides.
    void LoadTexture(const QString& path) override {
        log.push_back("load " + QDir(root).relativeFilePath(path).toStdString());
        if (path.contains(QStringLiteral("broken"))) throw std::runtime_error("Bitmap image is not valid");
    }
    void ExecuteApplyDefaultSettings() override { log.push_back("defaults"); }
    // The same host call serves the pass after opening and the pass that saves; SavingSet() at the
    // moment of the call tells them apart. Only the save pass can be made to fail.
    void ExecuteCreateWallSet() override {
        log.push_back(workflow->SavingSet() == 1 ? "save pass" : "pass");
        if (workflow->SavingSet() == 1 && savePassFails) throw std::runtime_error("Cannot create file");
    }
    void ExecuteClearAllCanvas() override { log.push_back("clear"); }
    // The offered folder goes into exportStarts and not into the log, so the table's expected
    // lines do not depend on where the dialog starts.
    std::optional<QString> RunExportDialog(const QString& folder) override {
        log.push_back("export dialog");
        exportStarts.push_back(folder);
        return exportDialog;
    }
    void ExecuteExport() override {
        log.push_back("export");
        if (exportFails) throw std::runtime_error("Cannot create file");
    }
    void EnableDocumentCommands(bool enabled) override { log.push_back(enabled ? "commands on" : "commands off"); }
    void EnableSettingsPanel(bool enabled) override { log.push_back(enabled ? "panel on" : "panel off"); }

    // Not owned. It has to be set before a save can start from the prompt, since
    // ExecuteSaveSelection goes through it; the fixture does so in SetUp, after both objects
    // exist.
    DocumentWorkflow* workflow = nullptr;
    QString root;
    std::vector<std::string> log;
    std::deque<Answer> answers;
    std::optional<QString> saveDialog;
    bool savePassFails = false;
    std::optional<QString> exportDialog;
    QStringList exportStarts;  // the folder each export dialog was offered
    bool exportFails = false;
};

enum class Command { Open, Close, CloseQuery, Save, Export };
// Broken is a file that exists but whose load throws. Missing and Folder are refused with a notice
// before any load.
enum class Chosen { Cancelled, Picture, Broken, Missing, Folder };
// Cancelled leaves the host's optional empty. GoneFolder is an OK with a folder that does not
// exist.
enum class Dialog { Cancelled, Folder, GoneFolder };

// One row of the table: the state before, the command, the scripted answers, then everything
// expected afterwards. Rows are filled by position, so a field added or moved here shifts the
// values of every row in kCases.
struct WorkflowCase {
    const char* name;
    int modified;  // before the command; CanProceed is 1
    Command command;
    Chosen chosen;               // Open: the open dialog's answer
    std::vector<Answer> answers; // prompt, then overwrite question
    Dialog dialog;               // the save or export dialog, where it is shown
    bool savePassFails;          // Export: writing the files fails
    std::vector<std::string> log;
    bool fails;       // the command ends on an error
    bool goesOn;      // CloseQuery: the window may close
    int modifiedAfter;
    int canProceedAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkflowCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const WorkflowCase& c, std::ostream* out) { *out << c.name; }

class WorkflowTable : public testing::TestWithParam<WorkflowCase> {
protected:
    // Settings outlive a single test, so they are cleared first; otherwise a folder kept by one
    // test would become the start folder in the next. Two bytes are enough for the pictures
    // because the recording host does not read them. "folder.bmp" is a directory with a picture's
    // name, and "tiles" is the existing folder the dialogs choose.
    void SetUp() override {
        QSettings().clear();
        WriteFile(temp.File("walls.bmp"), {'B', 'M'});
        WriteFile(temp.File("broken.bmp"), {'B', 'M'});
        QDir().mkpath(QString::fromStdString(temp.File("folder.bmp")));
        QDir().mkpath(QString::fromStdString(temp.File("tiles")));
        host.workflow = &workflow;
        host.root = QString::fromStdString(temp.Path().string());
    }

    QString Path(Chosen chosen) const {
        switch (chosen) {
            case Chosen::Cancelled: return {};
            case Chosen::Picture: return QString::fromStdString(temp.File("walls.bmp"));
            case Chosen::Broken: return QString::fromStdString(temp.File("broken.bmp"));
            // Mixed case on purpose: the notice expected for it says "gone.bmp", while
            // CurrentFileName must keep the name as it was chosen.
            case Chosen::Missing: return QString::fromStdString(temp.File("Gone.BMP"));
            case Chosen::Folder: return QString::fromStdString(temp.File("folder.bmp"));
        }
        return {};
    }

    // The order matters: workflow is constructed from host, so host must be declared before it.
    // Members are destroyed in reverse, so the directory goes last.
    TempDir temp;
    RecordingHost host;
    DocumentWorkflow workflow{host};
};

// Runs one row: brings the workflow to the starting state, scripts the host, gives the command,
// then compares the log and the state left behind.
TEST_P(WorkflowTable, CommandFollowsTheRules) {
    const WorkflowCase& c = GetParam();
    workflow.Activate(host.root);
    // Has to follow Activate, which sets Modified back to 0.
    if (c.modified == 1) workflow.MarkChanged();
    host.answers.assign(c.answers.begin(), c.answers.end());
    // Each command shows at most one of the two folder dialogs, so the row has one dialog column
    // and the command picks which member it fills. The other stays empty, which would count as
    // cancelled.
    std::optional<QString>& dialog = c.command == Command::Export ? host.exportDialog : host.saveDialog;
    if (c.dialog == Dialog::Folder) dialog = host.root + QStringLiteral("/tiles");
    if (c.dialog == Dialog::GoneFolder) dialog = host.root + QStringLiteral("/gone");
    (c.command == Command::Export ? host.exportFails : host.savePassFails) = c.savePassFails;

    bool failed = false;
    // Only CloseQuery assigns this, so rows of the other commands expect true, even those that end
    // on an error.
    bool goesOn = true;
    try {
        switch (c.command) {
            case Command::Open:
                // Stands in for the open dialog. Logging inside the callback shows when the
                // workflow calls it: after the prompt is settled, and not at all if the prompt
                // stops the command.
                workflow.Open([&]() -> std::optional<QString> {
                    host.log.push_back("open dialog");
                    if (c.chosen == Chosen::Cancelled) return std::nullopt;
                    return Path(c.chosen);
                });
                break;
            case Command::Close:
                workflow.Close();
                break;
            case Command::CloseQuery:
                goesOn = workflow.MayClose();
                break;
            case Command::Save:
                workflow.SaveSelection();
                break;
            case Command::Export:
                workflow.Export();
                break;
        }
    } catch (const std::runtime_error&) {
        // Only the type the host throws counts as the expected failure. Any other exception leaves
        // the body and GoogleTest reports it.
        failed = true;
    }

    // The whole sequence is compared, so a missing, extra or swapped step fails the row.
    EXPECT_EQ(host.log, c.log);
    EXPECT_EQ(failed, c.fails);
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(workflow.Modified(), c.modifiedAfter);
    EXPECT_EQ(workflow.CanProceed(), c.canProceedAfter);
    // Must be 0 again even when the save pass threw; if it stayed at 1, the next ordinary pass
    // would be taken for a save.
    EXPECT_EQ(workflow.SavingSet(), 0);
    // An answer left over means a question the row expected was not asked.
    EXPECT_TRUE(host.answers.empty()) << "answers left unused";
    // The name is expected as soon as the dialog returns one, even if the file turns out missing,
    // broken or a folder. The log is searched because the chosen column alone is not enough:
    // OpenPromptCancel lists Picture, but its dialog is not reached, so the name stays empty.
    const bool chosen = std::find(host.log.begin(), host.log.end(), "open dialog") != host.log.end() &&
                        c.chosen != Chosen::Cancelled;
    EXPECT_EQ(workflow.CurrentFileName(), chosen ? Path(c.chosen) : QString());
}

using A = Answer;
// The steps of a successful open after the dialog. The load comes first, so that when it throws,
// the commands, the panel and the settings are untouched.
const std::vector<std::string> kOpened = {"load walls.bmp", "commands on", "panel on", "defaults", "pass"};
// The steps of a successful save from its dialog on. "SaveSelection" is left out because only a
// save from the prompt logs it. It uses kOverwrite, so it must stay below it: constants in one
// file are initialised in the order they are defined.
const std::vector<std::string> kSaved = {"save dialog", kOverwrite, "repaint", "save pass", "repaint"};

// Puts runs of log lines together in order, so that a row can set the shared runs between lines of
// its own.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Two patterns help when reading or adding rows. A save stopped before the overwrite is accepted
// leaves Modified at 1; CanProceed is then 0 if the save came from the prompt and 1 if it was
// started directly. Once the overwrite is accepted, Modified is 0. In OpenPromptYesSaved the first
// Yes answers the prompt and the second the overwrite question. No at the prompt does not clear
// the change by itself: QuitPromptNo ends with Modified 1, ClosePromptNo with 0 because the close
// goes through.
const WorkflowCase kCases[] = {
    // Open, nothing pending: no question; the file decides.
    {"OpenPicture", 0, Command::Open, Chosen::Picture, {}, Dialog::Cancelled, false,
     Join({{"open dialog", "repaint"}, kOpened, {"repaint"}}), false, true, 0, 1},
    {"OpenCancelled", 0, Command::Open, Chosen::Cancelled, {}, Dialog::Cancelled, false,
     {"open dialog", "repaint"}, false, true, 0, 1},
    {"OpenMissingFile", 0, Command::Open, Chosen::Missing, {}, Dialog::Cancelled, false,
     {"open dialog", "repaint", "notice: Could not open file [ gone.bmp ] ..!", "repaint"}, false, true, 0, 1},
    {"OpenFolder", 0, Command::Open, Chosen::Folder, {}, Dialog::Cancelled, false,
     {"open dialog", "repaint", "notice: Could not open file [ folder.bmp ] ..!", "repaint"}, false, true, 0, 1},
    // A file that cannot be read stops before any widget changes.
    {"OpenBroken", 0, Command::Open, Chosen::Broken, {}, Dialog::Cancelled, false,
     {"open dialog", "repaint", "load broken.bmp"}, true, true, 0, 1},
    {"OpenBrokenAfterNo", 1, Command::Open, Chosen::Broken, {A::No}, Dialog::Cancelled, false,
     {kPrompt, "repaint", "open dialog", "repaint", "load broken.bmp"}, true, true, 1, 1},
    // Open with a change pending: the prompt first.
    {"OpenPromptCancel", 1, Command::Open, Chosen::Picture, {A::Cancel}, Dialog::Cancelled, false,
     {kPrompt, "repaint"}, false, true, 1, 0},
    {"OpenPromptNo", 1, Command::Open, Chosen::Picture, {A::No}, Dialog::Cancelled, false,
     Join({{kPrompt, "repaint", "open dialog", "repaint"}, kOpened, {"repaint"}}), false, true, 0, 1},
    {"OpenPromptNoThenCancelled", 1, Command::Open, Chosen::Cancelled, {A::No}, Dialog::Cancelled, false,
     {kPrompt, "repaint", "open dialog", "repaint"}, false, true, 1, 1},
    {"OpenPromptYesSaved", 1, Command::Open, Chosen::Picture, {A::Yes, A::Yes}, Dialog::Folder, false,
     Join({{kPrompt, "SaveSelection"}, kSaved, {"repaint", "open dialog", "repaint"}, kOpened, {"repaint"}}), false,
     true, 0, 1},
    {"OpenPromptYesDialogCancelled", 1, Command::Open, Chosen::Picture, {A::Yes}, Dialog::Cancelled, false,
     {kPrompt, "SaveSelection", "save dialog", "repaint", "repaint"}, false, true, 1, 0},
    {"OpenPromptYesFolderGone", 1, Command::Open, Chosen::Picture, {A::Yes}, Dialog::GoneFolder, false,
     {kPrompt, "SaveSelection", "save dialog", kNoFolder, "repaint", "repaint"}, false, true, 1, 0},
    {"OpenPromptYesOverwriteRefused", 1, Command::Open, Chosen::Picture, {A::Yes, A::No}, Dialog::Folder, false,
     {kPrompt, "SaveSelection", "save dialog", kOverwrite, "repaint", "repaint"}, false, true, 1, 0},
    // A save from the prompt that stops on a tile file stops the open too;
    // the save had begun, so the change no longer counts.
    {"OpenPromptYesSavePassFails", 1, Command::Open, Chosen::Picture, {A::Yes, A::Yes}, Dialog::Folder, true,
     {kPrompt, "SaveSelection", "save dialog", kOverwrite, "repaint", "save pass"}, true, true, 0, 1},
    // Close.
    {"CloseUnchanged", 0, Command::Close, Chosen::Cancelled, {}, Dialog::Cancelled, false,
     {"commands off", "clear", "panel off"}, false, true, 0, 1},
    {"ClosePromptCancel", 1, Command::Close, Chosen::Cancelled, {A::Cancel}, Dialog::Cancelled, false,
     {kPrompt, "repaint"}, false, true, 1, 0},
    {"ClosePromptNo", 1, Command::Close, Chosen::Cancelled, {A::No}, Dialog::Cancelled, false,
     {kPrompt, "repaint", "commands off", "clear", "panel off"}, false, true, 0, 1},
    {"ClosePromptYesSaved", 1, Command::Close, Chosen::Cancelled, {A::Yes, A::Yes}, Dialog::Folder, false,
     Join({{kPrompt, "SaveSelection"}, kSaved, {"repaint", "commands off", "clear", "panel off"}}), false, true, 0,
     1},
    {"ClosePromptYesSavePassFails", 1, Command::Close, Chosen::Cancelled, {A::Yes, A::Yes}, Dialog::Folder, true,
     {kPrompt, "SaveSelection", "save dialog", kOverwrite, "repaint", "save pass"}, true, true, 0, 1},
    // Leaving the program.
    {"QuitUnchanged", 0, Command::CloseQuery, Chosen::Cancelled, {}, Dialog::Cancelled, false, {}, false, true, 0, 1},
    {"QuitPromptCancel", 1, Command::CloseQuery, Chosen::Cancelled, {A::Cancel}, Dialog::Cancelled, false,
     {kPrompt, "repaint"}, false, false, 1, 0},
    {"QuitPromptNo", 1, Command::CloseQuery, Chosen::Cancelled, {A::No}, Dialog::Cancelled, false,
     {kPrompt, "repaint"}, false, true, 1, 1},
    {"QuitPromptYesSaved", 1, Command::CloseQuery, Chosen::Cancelled, {A::Yes, A::Yes}, Dialog::Folder, false,
     Join({{kPrompt, "SaveSelection"}, kSaved, {"repaint"}}), false, true, 0, 1},
    {"QuitPromptYesOverwriteRefused", 1, Command::CloseQuery, Chosen::Cancelled, {A::Yes, A::Cancel}, Dialog::Folder,
     false, {kPrompt, "SaveSelection", "save dialog", kOverwrite, "repaint", "repaint"}, false, false, 1, 0},
    // Save on its own, with or without a change pending.
    {"SaveChanged", 1, Command::Save, Chosen::Cancelled, {A::Yes}, Dialog::Folder, false, kSaved, false, true, 0, 1},
    {"SaveUnchanged", 0, Command::Save, Chosen::Cancelled, {A::Yes}, Dialog::Folder, false, kSaved, false, true, 0, 1},
    {"SaveDialogCancelled", 1, Command::Save, Chosen::Cancelled, {}, Dialog::Cancelled, false,
     {"save dialog", "repaint"}, false, true, 1, 1},
    {"SaveFolderGone", 1, Command::Save, Chosen::Cancelled, {}, Dialog::GoneFolder, false,
     {"save dialog", kNoFolder, "repaint"}, false, true, 1, 1},
    {"SaveOverwriteRefused", 1, Command::Save, Chosen::Cancelled, {A::No}, Dialog::Folder, false,
     {"save dialog", kOverwrite, "repaint"}, false, true, 1, 1},
    {"SavePassFails", 1, Command::Save, Chosen::Cancelled, {A::Yes}, Dialog::Folder, true,
     {"save dialog", kOverwrite, "repaint", "save pass"}, true, true, 0, 1},
    // Export: the save's folder check and overwrite question, with the same
    // messages; it writes no tiles, so a pending change stays pending.
    {"ExportDialogCancelled", 1, Command::Export, Chosen::Cancelled, {}, Dialog::Cancelled, false,
     {"export dialog", "repaint"}, false, true, 1, 1},
    // A folder that is not there is made after asking; No makes nothing.
    {"ExportFolderGoneNotMade", 1, Command::Export, Chosen::Cancelled, {A::No}, Dialog::GoneFolder, false,
     {"export dialog", kCreateFolder, "repaint"}, false, true, 1, 1},
    {"ExportFolderGoneMade", 1, Command::Export, Chosen::Cancelled, {A::Yes}, Dialog::GoneFolder, false,
     {"export dialog", kCreateFolder, "repaint", "export", "repaint"}, false, true, 1, 1},
    {"ExportOverwriteRefused", 1, Command::Export, Chosen::Cancelled, {A::No}, Dialog::Folder, false,
     {"export dialog", kOverwrite, "repaint"}, false, true, 1, 1},
    {"ExportChanged", 1, Command::Export, Chosen::Cancelled, {A::Yes}, Dialog::Folder, false,
     {"export dialog", kOverwrite, "repaint", "export", "repaint"}, false, true, 1, 1},
    {"ExportUnchanged", 0, Command::Export, Chosen::Cancelled, {A::Yes}, Dialog::Folder, false,
     {"export dialog", kOverwrite, "repaint", "export", "repaint"}, false, true, 0, 1},
    {"ExportFails", 1, Command::Export, Chosen::Cancelled, {A::Yes}, Dialog::Folder, true,
     {"export dialog", kOverwrite, "repaint", "export"}, true, true, 1, 1},
};

// Names each test after its row, as in Commands/WorkflowTable.CommandFollowsTheRules/OpenPicture.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, WorkflowTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WorkflowCase>& info) { return std::string(info.param.name); });

// Borrows the table's files, host and workflow for tests written out by hand. They run without a
// parameter, so GetParam() must not be called in them.
class WorkflowFolders : public WorkflowTable {};

// The change marked before Activate gives the check on Modified its point: it would be 0 in a
// fresh workflow anyway.
TEST_F(WorkflowFolders, ActivationStartsFromTheWorkingDirectory) {
    workflow.MarkChanged();
    workflow.Activate(host.root);
    EXPECT_EQ(workflow.StartDir(), host.root);
    EXPECT_EQ(workflow.SaveFolder(), host.root);
    EXPECT_EQ(workflow.SavingSet(), 0);
    EXPECT_EQ(workflow.Modified(), 0);
    EXPECT_EQ(workflow.CanProceed(), 1);
    // Nothing kept yet: the save dialog starts in SaveFolder, the open
    // dialog where it pleases.
    EXPECT_EQ(workflow.SaveDialogStartFolder(), host.root);
    EXPECT_EQ(workflow.OpenDialogStartFolder(), QString());
}

// An open and a save in one workflow, then a second workflow that can know of them only through
// QSettings.
TEST_F(WorkflowFolders, TheFoldersUsedLastAreKeptForTheNextRun) {
    workflow.Activate(host.root);
    const QString textures = host.root + QStringLiteral("/textures");
    QDir().mkpath(textures);
    WriteFile((textures + QStringLiteral("/stone.bmp")).toStdString(), {'B', 'M'});
    // Nothing is pending after Activate, so no prompt comes and no answer is needed for the open.
    workflow.Open([&] { return std::optional<QString>(textures + QStringLiteral("/stone.bmp")); });
    // One Yes, for the overwrite question: "tiles" exists from SetUp.
    host.answers = {Answer::Yes};
    host.saveDialog = host.root + QStringLiteral("/tiles");
    workflow.SaveSelection();

    // Plays the next run of the program. Its workflow pointer stays null, which is fine as long as
    // no save is started from a prompt on this host.
    RecordingHost nextHost;
    DocumentWorkflow next{nextHost};
    // A working directory other than host.root, so that the folders found below can come only from
    // the settings.
    next.Activate(QDir::rootPath());
    EXPECT_EQ(next.OpenDialogStartFolder(), textures);
    EXPECT_EQ(next.SaveDialogStartFolder(), host.root + QStringLiteral("/tiles"));
    EXPECT_EQ(next.SaveFolder(), QDir::rootPath());  // only OK in the dialog changes it

    // Only the two folders are kept: no setting, shadow type or path.
    EXPECT_EQ(QSettings().allKeys(), (QStringList{"folders/open", "folders/save"}));

    // A kept folder that has gone is not started in.
    QDir(textures).removeRecursively();
    // The same workflow is asked again without a new Activate, which shows that the folders are
    // looked for at each call. The open dialog then gets no folder, the save dialog falls back to
    // SaveFolder.
    QDir(host.root + QStringLiteral("/tiles")).removeRecursively();
    EXPECT_EQ(next.OpenDialogStartFolder(), QString());
    EXPECT_EQ(next.SaveDialogStartFolder(), QDir::rootPath());
}

TEST_F(WorkflowFolders, ExportStartsInTheSaveFolderAndLeavesTheFoldersAsTheyAre) {
    workflow.Activate(host.root);
    const QString tiles = host.root + QStringLiteral("/tiles");
    host.answers = {Answer::No};  // OK in the save dialog, then the overwrite refused
    host.saveDialog = tiles;
    workflow.SaveSelection();
    // Stops the test here if the save folder was not taken, since the checks on the export compare
    // against it.
    ASSERT_EQ(workflow.SaveFolder(), tiles);

    const QString engine = host.root + QStringLiteral("/engine");
    // The folder is made beforehand, so the single Yes below answers the overwrite question and
    // not the one about creating a folder.
    QDir().mkpath(engine);
    host.answers = {Answer::Yes};
    host.exportDialog = engine;
    workflow.Export();
    EXPECT_EQ(host.exportStarts, (QStringList{tiles}));
    // Makes sure the export really ran; had it been refused, the checks below would hold without
    // proving anything.
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "export"), host.log.end());
    // The export's folder is the export dialog's own: neither SaveFolder nor
    // the folder kept for the next run follows it.
    EXPECT_EQ(workflow.SaveFolder(), tiles);
    // The refused save above kept no folder, so the key could only have come from the export.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("folders/save")));
}

// OK in the dialog changes SaveFolder for this run, but the folder is kept for the next run only
// once the overwrite is accepted.
TEST_F(WorkflowFolders, ARefusedSaveKeepsNoFolder) {
    workflow.Activate(host.root);
    host.answers = {Answer::No};
    host.saveDialog = host.root + QStringLiteral("/tiles");
    workflow.SaveSelection();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("folders/save")));
    // Shares the first workflow's host, whose workflow pointer still leads to the first one. That
    // does no harm here, as next is only activated and asked for a folder.
    DocumentWorkflow next{host};
    next.Activate(QDir::rootPath());
    // With no folder kept, the answer is the directory given to Activate and not "tiles".
    EXPECT_EQ(next.SaveDialogStartFolder(), QDir::rootPath());
}

}  // namespace
}  // namespace tesmoral::testkit
