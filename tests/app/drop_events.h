#pragma once

#include <memory>

#include <QList>
#include <QPoint>
#include <QUrl>

class QMimeData;
class QWidget;

namespace tesmoral::testkit {

// Drags data onto a top-level window at point `at` (window coordinates) and
// drops it there, through the window's own dispatch as a drag from another
// program arrives: the widget under the point, or the nearest parent that
// takes drops, gets the events. A refused drag is left instead of dropped.
// Returns whether the drop was taken.
bool DropOnto(QWidget& window, const QPoint& at, const QMimeData& data,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);

// Drag data holding these URLs.
std::unique_ptr<QMimeData> UrlData(const QList<QUrl>& urls);

}  // namespace tesmoral::testkit
