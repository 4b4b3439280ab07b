#include "app/preview_box.h"

#include <QEvent>
#include <QPainter>

#include "app/focus_frame.h"

namespace tesmoral {

PreviewBox::PreviewBox(QWidget* parent) : QScrollArea(parent) {}

bool PreviewBox::event(QEvent* event) {
    // The scroll area paints its frame in its own paint event (its viewport
    // paints separately); the focus frame goes over that frame.
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintFocusFrame(*this, painter);
    }
    return handled;
}

}  // namespace tesmoral
