#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "app/recent_folders.h"

namespace tesmoral {

class DocumentHost;

// The document workflow: the workflow state and the rules of the first
// activation, the save-changes prompt, open, close, leaving the program and
// the save command, in their order, down to what stays done when a step
// fails. It decides; the window carries out the boxes, dialogs, rendering
// steps and widgets through DocumentHost. Qt Core only, so the rules can be
// tested without a window.
//
// Invariant: whenever Modified is 0, CanProceed is 1. Every step that clears
// Modified sets CanProceed in the same breath, and CanProceed becomes 0 only
// inside the prompt, which runs only while Modified is 1.
class DocumentWorkflow {
public:
    explicit DocumentWorkflow(DocumentHost& host) : host_(host) {}

    // ---- Workflow state (flags held as 0 or 1) ----
    int Modified = 0;      // a setting, the shadow type or the texture style changed since the last open, save or close
    int CanProceed = 0;    // the prompt's answer: 1 = the command that asked may go on
    int SavingSet = 0;     // 1 only while a save pass runs
    QString StartDir;      // the working directory at the first activation
    QString SaveFolder;    // the folder saved tiles go to
    QString CurrentFileName;  // the texture path last chosen; a save pass leaves its last tile's path here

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
    void MarkChanged() { Modified = 1; }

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

    // The save command: the save dialog, the folder check, the overwrite
    // question and one save pass. A pass that stops on a tile file still
    // ends with SavingSet at 0; the error goes on to the caller.
    void SaveSelection();

private:
    void OpenChosen(const QString& path);

    DocumentHost& host_;
    RecentFolders recent_;
};

}  // namespace tesmoral
