#include "qt_shared/device_pixels.h"

#include <algorithm>
#include <cmath>

#include <QTransform>

namespace tesmoral {

std::optional<DevicePixels> DevicePixelsOf(const QRect& area, const QTransform& toDevice) {
    // The device pixels the toolkit gives the area, in its clip and in its
    // fills: each edge rounded to the nearest device pixel edge, a half
    // rounded up, so the pixels whose centres lie in (left, right]. (Taking
    // those in [left, right) instead differs exactly where an edge falls on
    // a pixel centre, as odd positions do at a ratio of 1.5: the area's last
    // row or column was then left unpainted though the clip gave it to the
    // area, and no other widget painted it either.)
    const QRectF device = toDevice.mapRect(QRectF(area));
    const auto edge = [](double at) { return int(std::floor(at + 0.5)); };
    const int left = edge(device.left());
    const int right = edge(device.right());  // exclusive
    const int top = edge(device.top());
    const int bottom = edge(device.bottom());
    if (right <= left || bottom <= top) return std::nullopt;

    // The widget pixel under the centre of a device pixel; a centre on the
    // line between two widget pixels belongs to the one before it, as the
    // edge rounding above gives it (a device pixel is the area's when its
    // centre c lies in (left, right]). Kept inside the area against rounding.
    const auto under = [](int devicePixel, double offset, double scale, int first, int last) {
        const int index = int(std::ceil((devicePixel + 0.5 - offset) / scale)) - 1;
        return std::clamp(index, first, last);
    };
    DevicePixels pixels;
    pixels.Width = right - left;
    pixels.Height = bottom - top;
    pixels.Columns.resize(size_t(pixels.Width));
    for (int x = left; x < right; ++x)
        pixels.Columns[size_t(x - left)] = under(x, toDevice.dx(), toDevice.m11(), area.left(), area.right());
    pixels.Rows.resize(size_t(pixels.Height));
    for (int y = top; y < bottom; ++y)
        pixels.Rows[size_t(y - top)] = under(y, toDevice.dy(), toDevice.m22(), area.top(), area.bottom());
    pixels.At = toDevice.inverted().map(QPointF(left, top));
    return pixels;
}

}  // namespace tesmoral
