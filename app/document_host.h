#pragma once

#include <optional>

#include <QString>

#include "dialogs/message_boxes.h"

namespace tesmoral {

// What the document workflow needs from the window around it: the boxes, the
// save and export dialogs, the steps of the action list and the widgets that show
// whether a document is open. The workflow decides when each is used; the
// window only carries it out.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The program's notice and confirmation boxes.
    virtual void Notice(const QString& text) = 0;
    virtual Answer Confirm(const QString& text, bool withCancel) = 0;
    // Repaints the main window at once.
    virtual void RepaintNow() = 0;

    // Shows the save dialog modally; the folder it closed with OK on, or
    // nothing when it was cancelled.
    virtual std::optional<QString> RunSaveDialog() = 0;
    // Executes the action SaveSelection (the prompt's "&Yes").
    virtual void ExecuteSaveSelection() = 0;
    // Reads the texture at path and scales it. Throws when the file cannot be
    // read; the texture held before is then kept.
    virtual void LoadTexture(const QString& path) = 0;
    virtual void ExecuteApplyDefaultSettings() = 0;
    // One render pass; a save pass while the workflow's SavingSet is 1. Throws
    // when a tile file cannot be written.
    virtual void ExecuteCreateWallSet() = 0;
    virtual void ExecuteClearAllCanvas() = 0;

    // Shows the export dialog modally, starting in folder when it holds no
    // folder of its own yet; the folder it closed with OK on, or nothing when
    // it was cancelled.
    virtual std::optional<QString> RunExportDialog(const QString& folder) = 0;
    // Writes the files chosen in the export dialog into its folder. Throws
    // when a file cannot be made or written.
    virtual void ExecuteExport() = 0;

    // Save, Close and the Options menu.
    virtual void EnableDocumentCommands(bool enabled) = 0;
    // The settings panel and its Defaults button.
    virtual void EnableSettingsPanel(bool enabled) = 0;
};

}  // namespace tesmoral
