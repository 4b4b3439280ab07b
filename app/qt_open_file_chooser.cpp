/*
 * Asks for one existing picture file through a Qt file dialog that is built anew for each call, so
 * only the start folder carries over between calls.
 */
#include "app/qt_open_file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace tesmoral {

std::optional<QString> QtOpenFileChooser::Choose(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Open Dialog"));
    if (!StartFolder().isEmpty()) dialog.setDirectory(StartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);  // the file and its folder must exist
    dialog.setNameFilters({QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("PNG image (*.png)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog without a selection counts as cancelled, which also keeps first() off an
    // empty list.
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace tesmoral
