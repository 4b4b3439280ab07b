/*
 * Builds the one-line message shown after an export: paths are cut to file names, the first full
 * run of tiles shrinks to a range, and the count still covers every path.
 */
#include "app/export_report.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tesmoral {

namespace {

// "junctNN.png" with NN from 01 to 15.
int TileNumber(const QString& name) {
    // 11 characters: "junct", two digits, ".png". 0 stands for any name that is not a tile.
    if (name.size() != 11 || !name.startsWith(QStringLiteral("junct")) || !name.endsWith(QStringLiteral(".png"))) {
        return 0;
    }
    bool number = false;
    const int k = name.mid(5, 2).toInt(&number);
    return number && k >= 1 && k <= 15 ? k : 0;
}

}  // namespace

QString ExportReport(const std::vector<std::string>& written, const QString& folder) {
    QStringList names;
    for (const std::string& path : written) names.push_back(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName());
    // A run of tiles 1 to 15 in a row is named as a range.
    for (qsizetype i = 0; i + 15 <= names.size(); ++i) {
        bool run = true;
        for (int k = 1; k <= 15 && run; ++k) run = TileNumber(names[i + k - 1]) == k;
        if (!run) continue;
        const QString range = names[i] + QStringLiteral(" .. ") + names[i + 14];
        // Sixteen names, tiles then "room.png", become two entries.
        names.remove(i, 15);
        names.insert(i, range);
        break;
    }
    // Taken from written, as names may have shrunk by now.
    const qsizetype count = qsizetype(written.size());
    // Folder and names go in through one arg() call, so a "%4" inside the folder's name is not
    // replaced.
    return QStringLiteral("Exported %1 file%2 to %3: %4")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(folder, names.join(QStringLiteral(", ")));
}

}  // namespace tesmoral
