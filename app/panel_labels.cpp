/*
 * Chooses one font for a group of caption and value labels so that no caption runs into its value.
 * Candidate fonts are measured first, without touching the labels, and only the chosen one is
 * applied. When no candidate passes, the window font is applied and the value labels are moved
 * instead.
 */
#include "app/panel_labels.h"

#include <cmath>

#include <QFontMetricsF>
#include <QLabel>

namespace tesmoral {

namespace {

// Whole pixels a text takes in font, rounded up.
int TextWidth(const QFont& font, const QString& text) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

bool CaptionsFit(const std::vector<CaptionAndValue>& rows, const QFont& font) {
    for (const CaptionAndValue& row : rows) {
        const int captionEnd = row.Caption->x() + TextWidth(font, row.Caption->text());
        // A caption at x 10 that is 50 pixels wide ends at 60, so its value must start at 63 or
        // later.
        if (captionEnd + kValueGap > row.Value->x()) return false;
        if (TextWidth(font, row.WidestValue) > row.Value->width()) return false;
    }
    return true;
}

void Apply(const std::vector<CaptionAndValue>& rows, const QFont& font) {
    for (const CaptionAndValue& row : rows) {
        row.Caption->setFont(font);
        row.Value->setFont(font);
        row.Caption->adjustSize();
    }
}

}  // namespace

void FitCaptionsBeforeValues(const std::vector<CaptionAndValue>& rows) {
    if (rows.empty()) return;
    // The first caption's font stands for all rows, and one row that fails rejects a stretch for
    // every row.
    const QFont windowFont = rows.front().Caption->font();
    for (int stretch = 100; stretch >= kNarrowestStretch; stretch -= 2) {
        QFont font = windowFont;
        if (stretch != 100) font.setStretch(stretch);
        if (CaptionsFit(rows, font)) {
            Apply(rows, font);
            return;
        }
    }

    // No width of the font fits: the value labels make room instead.
    Apply(rows, windowFont);
    for (const CaptionAndValue& row : rows) {
        const int captionEnd = row.Caption->x() + TextWidth(windowFont, row.Caption->text());
        const int width = std::max(row.Value->width(), TextWidth(windowFont, row.WidestValue));
        // Taking the larger x means a value label moves only to the right, and one with room
        // enough stays put.
        row.Value->setGeometry(std::max(row.Value->x(), captionEnd + kValueGap), row.Value->y(), width,
                               row.Value->height());
    }
}

}  // namespace tesmoral
