#pragma once

#include <vector>

#include <QString>

class QLabel;

namespace tesmoral {

// A caption of the settings panel and the value label that stands after it
// on the same line ("Wall Height  =" and "64"), with the widest text the
// value label ever shows.
struct CaptionAndValue {
    QLabel* Caption = nullptr;
    QLabel* Value = nullptr;
    QString WidestValue;
};

// Pixels of free space kept between the end of a caption and its value.
constexpr int kValueGap = 3;

// Makes every caption and value readable with the fonts at hand while the
// labels keep the boxes the layout gives them. The captions were laid out
// for a narrow font; where the window font is wider, each caption would run
// into its value label ("Wall Height ≠64"). So the labels get the first font
// in which every caption ends kValueGap pixels before its value label: the
// window font itself, else the window font narrowed step by step (the
// family's condensed face, or a narrowed rendering where it has none) down
// to kNarrowestStretch percent. Should even that not fit, the labels keep
// the window font and each value label moves to just after its caption,
// keeping its size (widened only if its widest value would not fit).
// Each caption is sized to its text afterwards.
void FitCaptionsBeforeValues(const std::vector<CaptionAndValue>& rows);

constexpr int kNarrowestStretch = 80;

}  // namespace tesmoral
