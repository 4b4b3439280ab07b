#pragma once

#include <QString>
#include <QStringList>

namespace tesmoral {

// The folders directly inside one folder, or why they could not be read.
struct SubfolderListing {
    bool ok = false;
    QStringList names;  // sorted by name, ignoring case first
    QString error;      // the system's text when !ok, e.g. "Permission denied"
};

// Lists the folders (and links to folders) directly inside folder, leaving
// out hidden ones (names starting with "."). Reads only names and types.
SubfolderListing ReadSubfolders(const QString& folder);

}  // namespace tesmoral
