#pragma once

#include <QScrollBar>

namespace tesmoral {

// A horizontal scroll bar of the settings panel. Its keys step it as a
// scroll bar's keys do: Left and Up by one step down, Right and Down by one
// step up, Page Up and Page Down by the large change, Home and End to the
// ends. Each key raises the scroll notification before the new position is
// applied, like the arrows and the thumb. It has no context menu. While it
// holds the keyboard focus it shows the style's focus frame.
class SettingScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SettingScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesmoral
