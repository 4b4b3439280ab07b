#pragma once

#include <QFont>
#include <QStringList>

namespace tesmoral {

// The first of families that is installed, at pixelSize (and, with maxHeight,
// whose lines are at most maxHeight pixels high); when none is, the system's
// general (or, with fixedPitch, fixed-pitch) font at that size.
QFont PickFont(const QStringList& families, int pixelSize, bool bold = false, bool fixedPitch = false,
               int maxHeight = 0);

// "MS Sans Serif", 11 pixels (8 points at 96 dpi): the font of every window.
QFont WindowFont();
// "Courier", 13 pixels: the tile check list.
QFont CheckListFont();
// "Comic Sans MS", bold, 32 pixels: the program name in the about box.
QFont ProgramNameFont();

}  // namespace tesmoral
