#include "app/document_workflow.h"

#include <QDir>
#include <QFileInfo>

#include "app/document_host.h"
#include "app/missing_file_notice.h"

namespace tesmoral {

namespace {

const QString kSaveChanges = QStringLiteral("Do you want to save the changes made..?");
const QString kNoFolder = QStringLiteral("Can not find Directory..! Files not saved..!");
const QString kOverwrite = QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?");
// The Export's own: a folder that is not there yet is made after asking, as
// the exporter makes its --out folder.
const QString kCreateFolder = QStringLiteral("The folder does not exist yet..! Create it and export..?");
const QString kFolderNotCreated = QStringLiteral("Could not create the folder..! Files not saved..!");

}  // namespace

void DocumentWorkflow::Activate(const QString& workingDirectory) {
    startDir_ = workingDirectory;
    saveFolder_ = startDir_;
    savingSet_ = 0;
    MarkUnchanged();
}

void DocumentWorkflow::MarkUnchanged() {
    modified_ = 0;
    canProceed_ = 1;
}

QString DocumentWorkflow::SaveDialogStartFolder() const {
    const QString kept = recent_.SaveFolder();
    return kept.isEmpty() ? saveFolder_ : kept;
}

QString DocumentWorkflow::OpenDialogStartFolder() const { return recent_.OpenFolder(); }

void DocumentWorkflow::NeedToSave() {
    if (modified_ != 1) return;
    switch (host_.Confirm(kSaveChanges, true)) {
        case Answer::Cancel:
            canProceed_ = 0;
            break;
        case Answer::Yes:
            // Only a save that writes the tiles lets the command go on.
            canProceed_ = 0;
            host_.ExecuteSaveSelection();
            break;
        case Answer::No:
            canProceed_ = 1;
            break;
    }
    host_.RepaintNow();
}

void DocumentWorkflow::Open(const std::function<std::optional<QString>()>& choose) {
    NeedToSave();
    if (canProceed_ != 1) return;
    if (const std::optional<QString> chosen = choose()) OpenChosen(*chosen);
    host_.RepaintNow();
}

void DocumentWorkflow::OpenChosen(const QString& path) {
    currentFileName_ = path;
    host_.RepaintNow();
    const QFileInfo file(path);
    if (QFileInfo(file.absolutePath()).isDir()) recent_.RememberOpenFolder(file.absolutePath());
    if (!file.exists() || file.isDir()) {
        host_.Notice(MissingFileNotice(path));
        return;
    }
    savingSet_ = 0;
    // A file that cannot be read stops the open here, before anything the
    // user sees has changed: an empty window stays empty, an open document
    // keeps its texture, settings and flags.
    host_.LoadTexture(path);
    host_.EnableDocumentCommands(true);
    host_.EnableSettingsPanel(true);
    // Each bar the defaults move marks the document changed and renders once.
    host_.ExecuteApplyDefaultSettings();
    host_.ExecuteCreateWallSet();
    MarkUnchanged();
}

void DocumentWorkflow::Close() {
    NeedToSave();
    if (canProceed_ != 1) return;
    savingSet_ = 0;
    MarkUnchanged();
    host_.EnableDocumentCommands(false);
    host_.ExecuteClearAllCanvas();
    host_.EnableSettingsPanel(false);
}

bool DocumentWorkflow::MayClose() {
    NeedToSave();
    return canProceed_ != 0;
}

bool DocumentWorkflow::MayWriteInto(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        host_.Notice(kNoFolder);
        return false;
    }
    if (host_.Confirm(kOverwrite, false) != Answer::Yes) return false;
    host_.RepaintNow();
    return true;
}

void DocumentWorkflow::SaveSelection() {
    if (const std::optional<QString> folder = host_.RunSaveDialog()) {
        saveFolder_ = *folder;
        if (MayWriteInto(saveFolder_)) {
            // The save counts from here: a pass that stops on a tile file
            // leaves the document saved as far as the prompt is concerned.
            MarkUnchanged();
            savingSet_ = 1;
            recent_.RememberSaveFolder(saveFolder_);
            try {
                host_.ExecuteCreateWallSet();
            } catch (...) {
                savingSet_ = 0;
                throw;
            }
            savingSet_ = 0;
        }
    }
    host_.RepaintNow();
}

bool DocumentWorkflow::MayExportInto(const QString& folder) {
    const QFileInfo where(folder);
    if (where.exists() || where.isSymLink()) return MayWriteInto(folder);
    // Nothing of the user's is there to overwrite: only the new folder is asked about.
    if (host_.Confirm(kCreateFolder, false) != Answer::Yes) return false;
    if (!QDir().mkpath(folder)) {
        host_.Notice(kFolderNotCreated);
        return false;
    }
    host_.RepaintNow();
    return true;
}

void DocumentWorkflow::Export() {
    if (const std::optional<QString> folder = host_.RunExportDialog(saveFolder_)) {
        if (MayExportInto(*folder)) host_.ExecuteExport();
    }
    host_.RepaintNow();
}

}  // namespace tesmoral
