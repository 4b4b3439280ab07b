#pragma once

#include <optional>
#include <vector>

#include <QPointF>
#include <QRect>

class QTransform;

namespace tesmoral {

// How a picture of whole widget pixels goes onto a screen whose device pixel
// ratio is not 1 without being smoothed or unevenly sampled: every device
// pixel of the painted area (its edges rounded to the nearest device pixel
// edge, a half up, as the toolkit rounds clips and fills) takes the colour of
// the widget pixel under its centre (a centre on the line between two takes
// the one before it, as those edges do), and the result goes to the screen
// one to one.
// Each widget pixel so becomes a block of whole device pixels (2 x 2 at a
// ratio of 2; 1 or 2 wide and high at 1.5), and no colour is ever blended.
struct DevicePixels {
    int Width = 0;  // device pixels of the picture to paint
    int Height = 0;
    std::vector<int> Columns;  // the widget column each device column shows
    std::vector<int> Rows;     // the widget row each device row shows
    QPointF At;                // where the picture's first device pixel begins, in widget coordinates
};

// The device pixels of area (widget coordinates) under toDevice, a scaling
// and a shift; nothing when no device pixel centre lies in the area.
std::optional<DevicePixels> DevicePixelsOf(const QRect& area, const QTransform& toDevice);

}  // namespace tesmoral
