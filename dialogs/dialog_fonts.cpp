#include "dialogs/dialog_fonts.h"

#include <QFontDatabase>

namespace tesmoral {

QFont PickFont(const QStringList& families, int pixelSize, bool bold, bool fixedPitch) {
    QFont font;
    bool found = false;
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            found = true;
            break;
        }
    }
    if (!found) {
        font = QFontDatabase::systemFont(fixedPitch ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    if (fixedPitch) font.setFixedPitch(true);
    return font;
}

// The fallbacks are look-alikes of similar width that common Linux systems
// carry, ending in the DejaVu families.
QFont WindowFont() {
    return PickFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}, 11);
}

QFont CheckListFont() {
    return PickFont({"Courier", "Courier New", "Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"}, 13, false,
                    true);
}

QFont ProgramNameFont() {
    return PickFont({"Comic Sans MS", "Comic Neue", "URW Gothic", "DejaVu Sans"}, 32, true);
}

}  // namespace tesmoral
