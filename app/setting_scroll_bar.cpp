#include "app/setting_scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>

#include "app/focus_frame.h"

namespace tesmoral {

SettingScrollBar::SettingScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // Qt's context menu ("Scroll here") would set the position without the
    // scroll notification in front of it.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void SettingScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's own scroll bar inverts the horizontal arrow keys; these follow
    // the direction the bar grows in.
    SliderAction step = SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = SliderSingleStepSub;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            step = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            step = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            step = SliderToMinimum;
            break;
        case Qt::Key_End:
            step = SliderToMaximum;
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
    triggerAction(step);
    event->accept();
}

void SettingScrollBar::paintEvent(QPaintEvent* event) {
    // The style draws scroll bars without any sign of focus.
    QScrollBar::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(*this, painter);
}

}  // namespace tesmoral
