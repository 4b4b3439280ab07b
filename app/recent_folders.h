#pragma once

#include <QString>

namespace tesmoral {

// The folders the open, save and export dialogs used last, kept between runs
// in the program's settings (QSettings under the application's organisation
// and name). Nothing else of a run is kept, so every texture still starts
// from the default settings.
class RecentFolders {
public:
    // The folder of the texture opened last, or empty when none was kept or
    // that folder no longer exists.
    QString OpenFolder() const;
    // The folder tiles were saved into last, or empty as above.
    QString SaveFolder() const;

    // The folder the last export wrote into, or empty as above.
    QString ExportFolder() const;

    void RememberOpenFolder(const QString& folder);
    void RememberSaveFolder(const QString& folder);
    void RememberExportFolder(const QString& folder);
};

}  // namespace tesmoral
