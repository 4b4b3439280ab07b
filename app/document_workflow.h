#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "app/recent_folders.h"

namespace tesmoral {

class DocumentHost;

// The document workflow: the workflow state and the rules of the first
// activation, the save-changes prompt, open, close, leaving the program, the
// save command and the export command, in their order, down to what stays
// done when a step fails. It decides; the window carries out the boxes,
// dialogs, rendering steps and widgets through DocumentHost. Qt Core only,
// so the rules can be tested without a window.
//
// Invariant: whenever Modified is 0, CanProceed is 1. Every step that clears
// Modified sets CanProceed in the same breath, and CanProceed becomes 0 only
// inside the prompt, which runs only while Modified is 1.
class DocumentWorkflow {
public:
    explicit DocumentWorkflow(DocumentHost& host) : host_(host) {}

    // ---- Workflow state (flags held as 0 or 1) ----
    // A setting, the shadow type or the texture style changed since the last
    // open, save or close.
    int Modified() const { return modified_; }
    // The prompt's answer: 1 = the command that asked may go on.
    int CanProceed() const { return canProceed_; }
    // 1 only while a save pass runs.
    int SavingSet() const { return savingSet_; }
    // The working directory at the first activation.
    const QString& StartDir() const { return startDir_; }
    // The folder saved tiles go to; only OK in the save dialog changes it.
    const QString& SaveFolder() const { return saveFolder_; }
    // The texture path last chosen; a save pass leaves its last tile's path here.
    const QString& CurrentFileName() const { return currentFileName_; }

    // What a render pass left as the current file name (after a save pass,
    // the path of the last tile written), handed back by the window.
    void SetCurrentFileName(const QString& path) { currentFileName_ = path; }

    // The first activation: StartDir := workingDirectory, SaveFolder :=
    // StartDir, SavingSet := 0, Modified := 0, CanProceed := 1.
    void Activate(const QString& workingDirectory);

    // The folder the save dialog's list starts in: the one saved into last,
    // while it exists, and SaveFolder otherwise.
    QString SaveDialogStartFolder() const;
    // The folder the open dialog starts in: the one a texture was last
    // opened from, while it exists; empty (the chooser decides) otherwise.
    QString OpenDialogStartFolder() const;

    // A setting, the shadow type or the texture style was chosen (whether or
    // not the value differs).
    void MarkChanged() { modified_ = 1; }
    // The document counts as unchanged, as after an open or a save:
    // Modified := 0, CanProceed := 1.
    void MarkUnchanged();

    // The save-changes prompt, asked only while Modified is 1; its answer is
    // left in CanProceed ("&Yes" goes on only if the save writes the tiles).
    void NeedToSave();

    // The open step: the prompt, then choose() for the texture's path
    // (nothing: the user cancelled), then the open. File > Open chooses in the
    // open dialog; a drop or the command line hands over a path.
    void Open(const std::function<std::optional<QString>()>& choose);

    // Closes the document after the prompt: back to the empty state.
    void Close();

    // The close query of the main window: the prompt; true when the window
    // may close.
    bool MayClose();

    // The save command: the save dialog (its OK sets SaveFolder), the folder
    // check, the overwrite question and one save pass. A pass that stops on
    // a tile file still ends with SavingSet at 0; the error goes on to the
    // caller.
    void SaveSelection();

    // The export command: the export dialog (its first showing starts in
    // SaveFolder), then the same folder check and overwrite question as the
    // save, except that a folder that is not there at all is made after
    // asking (a new folder holds nothing to overwrite), then the files. The workflow state stays as it is; an error
    // while making or writing the files goes on to the caller.
    void Export();

private:
    void OpenChosen(const QString& path);
    // The checks before Save or Export writes into folder: the folder must
    // exist (otherwise a notice) and the overwrite question must be answered
    // Yes, after which the window is repainted. True when the files may be
    // written.
    bool MayWriteInto(const QString& folder);
    // The same for Export, which makes a missing folder after asking.
    bool MayExportInto(const QString& folder);

    DocumentHost& host_;
    RecentFolders recent_;
    int modified_ = 0;
    int canProceed_ = 0;
    int savingSet_ = 0;
    QString startDir_;
    QString saveFolder_;
    QString currentFileName_;
};

}  // namespace tesmoral
