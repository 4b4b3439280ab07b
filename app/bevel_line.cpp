#include "app/bevel_line.h"

#include <QPainter>

namespace tesmoral {

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {}

void BevelLine::paintEvent(QPaintEvent*) {
    // Raised: the light edge first, its shadow right beside it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(1, 0, 1, height() - 1);
}

}  // namespace tesmoral
