#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "app/form1.h"
#include "app/missing_file_notice.h"
#include "app/modal_runner.h"
#include "app/open_file_chooser.h"
#include "app/taction.h"
#include "dialogs/about_box.h"
#include "dialogs/message_boxes.h"
#include "dialogs/save_as_dialog.h"

// The document workflow: first activation, the save-changes prompt, open,
// close and exit.

namespace tesmoral {

void TForm1::FormActivate() {
    StartDir = QDir::currentPath();
    SaveFolder = StartDir;
    if (saveAsDialog_ != nullptr) saveAsDialog_->OpenFolder(SaveFolder);
    SavingSet = 0;
    Modified = 0;
    CanProceed = 1;
}

void TForm1::NeedToSave() {
    if (Modified != 1) return;
    switch (boxes_->Confirm(QStringLiteral("Do you want to save the changes made..?"), true)) {
        case Answer::Cancel:
            CanProceed = 0;
            break;
        case Answer::Yes:
            // Only a save that writes the tiles lets the command go on.
            CanProceed = 0;
            SaveSelection->Execute();
            break;
        case Answer::No:
            CanProceed = 1;
            break;
    }
    repaint();
}

void TForm1::EnableDocumentCommands(bool enabled) {
    SaveSelection->setEnabled(enabled);
    CloseFile->setEnabled(enabled);
    mmOptions->menuAction()->setEnabled(enabled);
}

void TForm1::OpenFileExecute() {
    NeedToSave();
    if (CanProceed != 1) return;
    if (const std::optional<QString> chosen = openDialog_->Choose(this)) {
        CurrentFileName = *chosen;
        repaint();
        const QFileInfo file(CurrentFileName);
        if (file.exists() && !file.isDir()) {
            SavingSet = 0;
            EnableDocumentCommands(true);
            // A file that cannot be read stops the open here.
            renderer.LoadTexture(QFile::encodeName(CurrentFileName).toStdString());
            AdjustmentPanel->setEnabled(true);
            ReSetDefaultsButton->setEnabled(true);
            ApplyDefaultSettings->Execute();
            CreateWallSet->Execute();
            Modified = 0;
            CanProceed = 1;
        } else {
            boxes_->Notice(MissingFileNotice(CurrentFileName));
        }
    }
    repaint();
}

void TForm1::CloseFileExecute() {
    NeedToSave();
    if (CanProceed != 1) return;
    SavingSet = 0;
    Modified = 0;
    CanProceed = 1;
    EnableDocumentCommands(false);
    ClearAllCanvas->Execute();
    AdjustmentPanel->setEnabled(false);
    ReSetDefaultsButton->setEnabled(false);
}

void TForm1::ExitApplicationExecute() {
    // The same close query as the close box and Alt+F4.
    close();
}

void TForm1::FormCloseQuery(bool& canClose) {
    NeedToSave();
    if (CanProceed == 0) canClose = false;
}

void TForm1::FormClose() {
    // The main window has gone: the event loop ends and the program exits
    // (outside a running event loop this does nothing).
    QCoreApplication::quit();
}

void TForm1::mmAboutClick() {
    if (aboutBox_ != nullptr) modal_->Run(*aboutBox_);
}

}  // namespace tesmoral
