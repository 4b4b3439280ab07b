#include "room/qt_plan_file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace tesmoral {

namespace {

// The folder of the plan chosen last, kept between runs.
const QString kPlanFolderKey = QStringLiteral("folders/plan");

std::optional<QString> Choose(QWidget* parent, const QString& title, bool save) {
    QFileDialog dialog(parent, title);
    const QString kept = QSettings().value(kPlanFolderKey).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir()) dialog.setDirectory(kept);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Floor plan (*.txt)"), QStringLiteral("All files (*)")});
    // Only a new file gets ".txt" added to a name typed without one: an
    // existing file is opened by the name it has, with or without one.
    if (save) dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    QSettings().setValue(kPlanFolderKey, QFileInfo(files.first()).absolutePath());
    return files.first();
}

}  // namespace

std::optional<QString> QtPlanFileChooser::ChooseOpen(QWidget* parent) {
    return Choose(parent, QStringLiteral("Open Plan"), false);
}

std::optional<QString> QtPlanFileChooser::ChooseSave(QWidget* parent) {
    return Choose(parent, QStringLiteral("Save Plan"), true);
}

}  // namespace tesmoral
