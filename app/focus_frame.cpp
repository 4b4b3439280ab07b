/*
 * Has the widget's own style draw its focus frame, and draws nothing while the focus is elsewhere.
 */
#include "app/focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace tesmoral {

void PaintFocusFrame(QWidget& widget, QPainter& painter) {
    if (!widget.hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(&widget);  // focus and keyboard-focus-change state, palette
    option.rect = widget.rect();
    // Tells the style which colour the frame lies on.
    option.backgroundColor = widget.palette().color(widget.backgroundRole());
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

}  // namespace tesmoral
