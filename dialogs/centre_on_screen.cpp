/*
 * Centres a window within its screen's available area, either at once or, through an event filter,
 * at each show event.
 */
#include "dialogs/centre_on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tesmoral {

namespace {

class CentreOnShow : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            CentreOnScreen(static_cast<QWidget*>(watched));
        }
        // False lets the window handle its own show event as usual.
        return false;
    }
};

}  // namespace

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    // Adding the area's origin matters on a second screen: from left 1920 and width 1000, a 300
    // pixel frame lands at 1920 + 350 = 2270.
    window->move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

void CentreOnScreenWhenShown(QWidget* window) {
    // The window is the filter's parent and deletes it.
    window->installEventFilter(new CentreOnShow(window));
}

}  // namespace tesmoral
