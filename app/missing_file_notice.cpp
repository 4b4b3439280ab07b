/*
 * Builds the notice text for a texture path, using only its last component.
 */
#include "app/missing_file_notice.h"

#include <QFileInfo>

namespace tesmoral {

namespace {

QString LowerAsciiLetters(QString text) {
    for (QChar& c : text) {
        // 'B' (66) becomes 'b' (98), while 'Ä' lies outside A to Z and stays as it is.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

}  // namespace

QString MissingFileNotice(const QString& path) {
    return QStringLiteral("Could not open file [ ") + LowerAsciiLetters(QFileInfo(path).fileName()) +
           QStringLiteral(" ] ..!");
}

}  // namespace tesmoral
