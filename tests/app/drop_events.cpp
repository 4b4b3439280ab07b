/*
 * Plays a drag and drop by sending Qt's enter, move and drop events in turn to the window's native
 * handle, and builds the URL data for such a drag.
 */
#include "tests/app/drop_events.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <QWindow>

namespace tesmoral::testkit {

bool DropOnto(QWidget& window, const QPoint& at, const QMimeData& data, Qt::DropActions actions) {
    QWindow* handle = window.windowHandle();
    // The handle is null until the widget has a native window, so the window must have one before
    // anything can be dropped.
    if (handle == nullptr) return false;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(handle, &leave);
        return false;
    }
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    // The button is already up when a drop arrives, hence NoButton.
    QDropEvent drop(QPointF(at), actions, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> UrlData(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

}  // namespace tesmoral::testkit
