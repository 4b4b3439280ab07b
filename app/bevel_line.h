#pragma once

#include <QWidget>

namespace tesmoral {

// A raised vertical separator line drawn on the left side of its box, as
// between groups of toolbar buttons.
class BevelLine : public QWidget {
    Q_OBJECT

public:
    explicit BevelLine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesmoral
