/*
 * Reads one folder's subfolders through the error-code calls of std::filesystem, so a folder that
 * cannot be read comes back as a result with ok false and the system's text.
 */
#include "dialogs/subfolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFile>

namespace tesmoral {

namespace {

bool NameLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0) return folded < 0;
    // Names differing only in case still need a fixed order: "Docs" comes before "docs".
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

SubfolderListing ReadSubfolders(const QString& folder) {
    namespace fs = std::filesystem;
    SubfolderListing result;
    const fs::path path(QFile::encodeName(folder).toStdString());
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        result.error = QString::fromStdString(ec.message());
        return result;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An entry that vanishes or cannot be examined while listing is skipped.
        std::error_code entryError;
        // is_directory follows links, so a link to a folder is listed.
        if (!it->is_directory(entryError) || entryError) continue;
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
        if (name.startsWith(u'.')) continue;
        result.names.push_back(name);
    }
    // A failed increment makes the iterator equal to the end, so the loop just stops; without this
    // test a partial list would pass as complete.
    if (ec) {
        result.names.clear();
        result.error = QString::fromStdString(ec.message());
        return result;
    }
    std::sort(result.names.begin(), result.names.end(), NameLess);
    result.ok = true;
    return result;
}

}  // namespace tesmoral
