#include "app/preview_strip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "render/surface.h"

namespace tesmoral {

namespace {

QRgb Shown(Cell cell) {
    // The colour is the low 24 bits of a cell; the ink flag is never shown.
    return 0xFF000000u | ColourOf(cell);
}

}  // namespace

PreviewStrip::PreviewStrip(const Surface& strip, QWidget* parent) : QWidget(parent), strip_(strip) {
    setObjectName(QStringLiteral("imgJunctionSet"));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel of the strip is painted
    resize(strip.Width(), strip.Height());
}

void PreviewStrip::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QRect area = event->rect() & QRect(0, 0, strip_.Width(), strip_.Height());
    if (area.isEmpty()) return;
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() <= QTransform::TxTranslate) {
        PaintOneToOne(painter, area);
    } else {
        PaintScaled(painter, area, toDevice);
    }
}

void PreviewStrip::PaintOneToOne(QPainter& painter, const QRect& area) const {
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const Cell* source = strip_.Row(area.top() + y) + area.left();
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) target[x] = Shown(source[x]);
    }
    painter.drawImage(area.topLeft(), image);
}

void PreviewStrip::PaintScaled(QPainter& painter, const QRect& area, const QTransform& toDevice) const {
    // On a screen with a device pixel ratio other than 1 the strip would be
    // smoothed or unevenly sampled by a scaled draw. Instead every device
    // pixel whose centre lies in area takes the colour of the strip pixel
    // under that centre, and the result goes to the screen one to one. Each
    // strip pixel so becomes a block of whole device pixels (2 x 2 at a ratio
    // of 2; 1 or 2 wide and high at 1.5), and no colour is ever blended.
    const double scaleX = toDevice.m11();
    const double scaleY = toDevice.m22();
    const QRectF device = toDevice.mapRect(QRectF(area));
    const int left = int(std::ceil(device.left() - 0.5));
    const int right = int(std::ceil(device.right() - 0.5));  // exclusive
    const int top = int(std::ceil(device.top() - 0.5));
    const int bottom = int(std::ceil(device.bottom() - 0.5));
    if (right <= left || bottom <= top) return;

    // The strip column of every device column, the strip row of every device row.
    auto stripIndex = [](int devicePixel, double offset, double scale, int first, int last) {
        const int index = int(std::floor((devicePixel + 0.5 - offset) / scale));
        return std::clamp(index, first, last);
    };
    std::vector<int> columns(size_t(right - left));
    for (int x = left; x < right; ++x)
        columns[size_t(x - left)] = stripIndex(x, toDevice.dx(), scaleX, area.left(), area.right());

    QImage image(right - left, bottom - top, QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y) {
        const Cell* source = strip_.Row(stripIndex(y, toDevice.dy(), scaleY, area.top(), area.bottom()));
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y - top));
        for (size_t x = 0; x < columns.size(); ++x) target[x] = Shown(source[columns[x]]);
    }
    image.setDevicePixelRatio(scaleX);
    // Where device pixel (left, top) begins, in the widget's coordinates.
    const QPointF at = toDevice.inverted().map(QPointF(left, top));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(at, image);
}

}  // namespace tesmoral
