#include "qt_shared/device_pixels.h"

#include <algorithm>
#include <cmath>

#include <QTransform>

namespace tesmoral {

std::optional<DevicePixels> DevicePixelsOf(const QRect& area, const QTransform& toDevice) {
    const QRectF device = toDevice.mapRect(QRectF(area));
    const int left = int(std::ceil(device.left() - 0.5));
    const int right = int(std::ceil(device.right() - 0.5));  // exclusive
    const int top = int(std::ceil(device.top() - 0.5));
    const int bottom = int(std::ceil(device.bottom() - 0.5));
    if (right <= left || bottom <= top) return std::nullopt;

    // The widget pixel under the centre of a device pixel, kept inside the area.
    const auto under = [](int devicePixel, double offset, double scale, int first, int last) {
        const int index = int(std::floor((devicePixel + 0.5 - offset) / scale));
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
