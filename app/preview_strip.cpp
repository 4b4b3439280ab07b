#include "app/preview_strip.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "render/surface.h"

namespace tesmoral {

PreviewStrip::PreviewStrip(const Surface& strip, QWidget* parent) : QWidget(parent), strip_(strip) {
    setObjectName(QStringLiteral("imgJunctionSet"));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel of the strip is painted
    resize(strip.Width(), strip.Height());
}

void PreviewStrip::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QRect area = event->rect() & QRect(0, 0, strip_.Width(), strip_.Height());
    if (area.isEmpty()) return;
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const Cell* source = strip_.Row(area.top() + y) + area.left();
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The colour is the low 24 bits of a cell; the ink flag is never shown.
        for (int x = 0; x < area.width(); ++x) target[x] = 0xFF000000u | ColourOf(source[x]);
    }
    QPainter painter(this);
    painter.drawImage(area.topLeft(), image);
}

}  // namespace tesmoral
