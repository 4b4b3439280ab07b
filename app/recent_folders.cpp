/*
 * Keeps three folder paths in the program's settings, one key each. Writing stores the path
 * unchecked; reading tests it against the disk.
 */
#include "app/recent_folders.h"

#include <QFileInfo>
#include <QSettings>

namespace tesmoral {

namespace {

// These keys name the stored entries, so renaming one loses the folder kept under it.
const QString kOpenKey = QStringLiteral("folders/open");
const QString kSaveKey = QStringLiteral("folders/save");
const QString kExportKey = QStringLiteral("folders/export");

// A kept folder is only worth starting in while it is still there.
QString ExistingFolder(const QString& key) {
    // A default QSettings relies on the application's organisation and name, which main sets
    // before any window exists. A missing key reads as an empty string.
    const QString folder = QSettings().value(key).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace

QString RecentFolders::OpenFolder() const { return ExistingFolder(kOpenKey); }
QString RecentFolders::SaveFolder() const { return ExistingFolder(kSaveKey); }
QString RecentFolders::ExportFolder() const { return ExistingFolder(kExportKey); }

void RecentFolders::RememberOpenFolder(const QString& folder) { QSettings().setValue(kOpenKey, folder); }
void RecentFolders::RememberSaveFolder(const QString& folder) { QSettings().setValue(kSaveKey, folder); }
void RecentFolders::RememberExportFolder(const QString& folder) { QSettings().setValue(kExportKey, folder); }

}  // namespace tesmoral
