#include "app/document_workflow.h"

#include <QFileInfo>

#include "app/document_host.h"
#include "app/missing_file_notice.h"

namespace tesmoral {

namespace {

const QString kSaveChanges = QStringLiteral("Do you want to save the changes made..?");
const QString kNoFolder = QStringLiteral("Can not find Directory..! Files not saved..!");
const QString kOverwrite = QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?");

}  // namespace

void DocumentWorkflow::Activate(const QString& workingDirectory) {
    StartDir = workingDirectory;
    SaveFolder = StartDir;
    SavingSet = 0;
    Modified = 0;
    CanProceed = 1;
}

QString DocumentWorkflow::SaveDialogStartFolder() const {
    const QString kept = recent_.SaveFolder();
    return kept.isEmpty() ? SaveFolder : kept;
}

QString DocumentWorkflow::OpenDialogStartFolder() const { return recent_.OpenFolder(); }

void DocumentWorkflow::NeedToSave() {
    if (Modified != 1) return;
    switch (host_.Confirm(kSaveChanges, true)) {
        case Answer::Cancel:
            CanProceed = 0;
            break;
        case Answer::Yes:
            // Only a save that writes the tiles lets the command go on.
            CanProceed = 0;
            host_.ExecuteSaveSelection();
            break;
        case Answer::No:
            CanProceed = 1;
            break;
    }
    host_.RepaintNow();
}

void DocumentWorkflow::Open(const std::function<std::optional<QString>()>& choose) {
    NeedToSave();
    if (CanProceed != 1) return;
    if (const std::optional<QString> chosen = choose()) OpenChosen(*chosen);
    host_.RepaintNow();
}

void DocumentWorkflow::OpenChosen(const QString& path) {
    CurrentFileName = path;
    host_.RepaintNow();
    const QFileInfo file(path);
    if (QFileInfo(file.absolutePath()).isDir()) recent_.RememberOpenFolder(file.absolutePath());
    if (!file.exists() || file.isDir()) {
        host_.Notice(MissingFileNotice(path));
        return;
    }
    SavingSet = 0;
    // A file that cannot be read stops the open here, before anything the
    // user sees has changed: an empty window stays empty, an open document
    // keeps its texture, settings and flags.
    host_.LoadTexture(path);
    host_.EnableDocumentCommands(true);
    host_.EnableSettingsPanel(true);
    // Each bar the defaults move marks the document changed and renders once.
    host_.ExecuteApplyDefaultSettings();
    host_.ExecuteCreateWallSet();
    Modified = 0;
    CanProceed = 1;
}

void DocumentWorkflow::Close() {
    NeedToSave();
    if (CanProceed != 1) return;
    SavingSet = 0;
    Modified = 0;
    CanProceed = 1;
    host_.EnableDocumentCommands(false);
    host_.ExecuteClearAllCanvas();
    host_.EnableSettingsPanel(false);
}

bool DocumentWorkflow::MayClose() {
    NeedToSave();
    return CanProceed != 0;
}

void DocumentWorkflow::SaveSelection() {
    if (host_.RunSaveDialog()) {
        if (!QFileInfo(SaveFolder).isDir()) {
            host_.Notice(kNoFolder);
        } else if (host_.Confirm(kOverwrite, false) == Answer::Yes) {
            host_.RepaintNow();
            // The save counts from here: a pass that stops on a tile file
            // leaves the document saved as far as the prompt is concerned.
            Modified = 0;
            CanProceed = 1;
            SavingSet = 1;
            recent_.RememberSaveFolder(SaveFolder);
            try {
                host_.ExecuteCreateWallSet();
            } catch (...) {
                SavingSet = 0;
                throw;
            }
            SavingSet = 0;
        }
    }
    host_.RepaintNow();
}

}  // namespace tesmoral
