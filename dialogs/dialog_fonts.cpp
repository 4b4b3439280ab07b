#include "dialogs/dialog_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace tesmoral {

QFont PickFont(const QStringList& families, int pixelSize, bool bold, bool fixedPitch, int maxHeight) {
    QFont font;
    bool found = false;
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family)) continue;
        QFont candidate(family);
        candidate.setPixelSize(pixelSize);
        candidate.setBold(bold);
        // Some look-alikes (the URW ones among them) carry a line height
        // well above their size, which the window's fixed labels would cut.
        if (maxHeight > 0 && QFontMetrics(candidate).height() > maxHeight) continue;
        font = candidate;
        found = true;
        break;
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
    // The window's labels are 13 pixels high: a family whose lines are
    // taller at 11 pixels is passed over.
    return PickFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}, 11, false,
                    false, 13);
}

QFont CheckListFont() {
    return PickFont({"Courier", "Courier New", "Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"}, 13, false,
                    true);
}

QFont ProgramNameFont() {
    return PickFont({"Comic Sans MS", "Comic Neue", "URW Gothic", "DejaVu Sans"}, 32, true);
}

}  // namespace tesmoral
