/*
 * Paints the cells of a surface onto a widget, converting just the part a paint event asks for.
 * The event's area is clipped to the surface, then the painter's device transform picks the route:
 * a copy of one cell per pixel, or blocks of device pixels found through row and column tables.
 * Both routes fill a temporary image and leave the surface unchanged.
 */
#include "app/preview_strip.h"

#include <optional>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "qt_shared/device_pixels.h"
#include "render/surface.h"

namespace tesmoral {

namespace {

QRgb Shown(Cell cell) {
    // The colour is the low 24 bits of a cell; the ink flag is never shown.
    return 0xFF000000u | ColourOf(cell);
}

}  // namespace

// Only a reference to the surface is kept, so the surface must outlive the widget. The widget's
// size is taken from it once, here.
PreviewStrip::PreviewStrip(const Surface& strip, QWidget* parent) : QWidget(parent), strip_(strip) {
    setObjectName(QStringLiteral("imgJunctionSet"));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel of the strip is painted
    resize(strip.Width(), strip.Height());
}

void PreviewStrip::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    // Without this clipping, a widget larger than the surface would read cells beyond its edge.
    const QRect area = event->rect() & QRect(0, 0, strip_.Width(), strip_.Height());
    if (area.isEmpty()) return;
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    // A pure translation still maps one cell to one device pixel; scaling needs the other route.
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
    // Each strip pixel as a block of whole device pixels (device_pixels.h).
    const std::optional<DevicePixels> device = DevicePixelsOf(area, toDevice);
    if (!device) return;
    QImage image(device->Width, device->Height, QImage::Format_RGB32);
    for (int y = 0; y < device->Height; ++y) {
        const Cell* source = strip_.Row(device->Rows[size_t(y)]);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < device->Width; ++x) target[x] = Shown(source[device->Columns[size_t(x)]]);
    }
    // The image is measured in device pixels, so at ratio 2 an image 300 wide covers 150 widget
    // units. Without this it would be drawn twice too large.
    image.setDevicePixelRatio(toDevice.m11());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(device->At, image);
}

}  // namespace tesmoral
