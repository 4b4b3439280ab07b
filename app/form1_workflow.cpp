#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "app/dropped_file.h"
#include "app/form1.h"
#include "app/modal_runner.h"
#include "app/open_file_chooser.h"
#include "app/taction.h"
#include "dialogs/about_box.h"
#include "dialogs/message_boxes.h"
#include "dialogs/save_as_dialog.h"

// The document workflow's handlers: each hands the decision to Workflow and
// does the widget part. The first activation, the save-changes prompt, open
// (from the open dialog, a drop or the command line), close and exit.

namespace tesmoral {

void TForm1::FormActivate() {
    Workflow.Activate(QDir::currentPath());
    if (saveAsDialog_ != nullptr) saveAsDialog_->OpenFolder(Workflow.SaveDialogStartFolder());
}

void TForm1::NeedToSave() { Workflow.NeedToSave(); }

void TForm1::OpenFileExecute() {
    Workflow.Open([this] {
        openDialog_->SetStartFolder(Workflow.OpenDialogStartFolder());
        return openDialog_->Choose(this);
    });
}

void TForm1::OpenFilePath(const QString& path) {
    Workflow.Open([&path] { return std::optional<QString>(path); });
}

void TForm1::CloseFileExecute() { Workflow.Close(); }

void TForm1::ExitApplicationExecute() {
    // The same close query as the close box and Alt+F4.
    close();
}

void TForm1::FormCloseQuery(bool& canClose) {
    if (!Workflow.MayClose()) canClose = false;
}

void TForm1::FormClose() {
    // The main window has gone: the event loop ends and the program exits
    // (outside a running event loop this does nothing).
    QCoreApplication::quit();
}

void TForm1::mmAboutClick() {
    if (aboutBox_ != nullptr) modal_->Run(*aboutBox_);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Copy only: a drop must never move the user's texture away.
    if (DroppedFile(event->mimeData()) && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedFile(event->mimeData());
    if (!path || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The open may ask questions and show boxes; it runs once the drop is
    // over, so the program the file came from is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { Guard([this, &file] { OpenFilePath(file); }); }, Qt::QueuedConnection);
}

// ---- The window's side of the workflow ----

void TForm1::Notice(const QString& text) { boxes_->Notice(text); }

Answer TForm1::Confirm(const QString& text, bool withCancel) { return boxes_->Confirm(text, withCancel); }

void TForm1::RepaintNow() { repaint(); }

std::optional<QString> TForm1::RunSaveDialog() {
    if (saveAsDialog_ == nullptr || modal_->Run(*saveAsDialog_) != QDialog::Accepted) return std::nullopt;
    return saveAsDialog_->ChosenFolder();
}

void TForm1::ExecuteSaveSelection() { SaveSelection->Execute(); }

void TForm1::LoadTexture(const QString& path) {
    renderer.LoadTexture(QFile::encodeName(path).toStdString());
    texturePath_ = path;
}

void TForm1::ExecuteApplyDefaultSettings() { ApplyDefaultSettings->Execute(); }

void TForm1::ExecuteCreateWallSet() { CreateWallSet->Execute(); }

void TForm1::ExecuteClearAllCanvas() { ClearAllCanvas->Execute(); }

void TForm1::EnableDocumentCommands(bool enabled) {
    SaveSelection->setEnabled(enabled);
    CloseFile->setEnabled(enabled);
    mmOptions->menuAction()->setEnabled(enabled);
}

void TForm1::EnableSettingsPanel(bool enabled) {
    AdjustmentPanel->setEnabled(enabled);
    ReSetDefaultsButton->setEnabled(enabled);
}

}  // namespace tesmoral
