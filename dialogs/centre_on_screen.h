#pragma once

class QWidget;

namespace tesmoral {

// Moves the window so that its frame sits in the middle of its screen's
// available area.
void CentreOnScreen(QWidget* window);

// Centres the window on its screen each time it is shown. Meant for windows
// of fixed size, whose size is known before they appear.
void CentreOnScreenWhenShown(QWidget* window);

}  // namespace tesmoral
