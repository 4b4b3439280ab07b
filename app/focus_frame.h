#pragma once

class QPainter;
class QWidget;

namespace tesmoral {

// Draws the platform style's keyboard-focus frame around the whole of widget
// while it holds the focus. The style decides the look and when it shows (some
// styles show it only once the keyboard has moved the focus), just as for the
// controls that draw their own.
void PaintFocusFrame(QWidget& widget, QPainter& painter);

}  // namespace tesmoral
