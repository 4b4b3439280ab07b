#pragma once

#include <QScrollArea>

namespace tesmoral {

// The scroll box that holds the preview strip (ScrollBox1). It takes the
// keyboard focus and, while it holds it, shows the style's focus frame on its
// border, where the strip does not cover it.
class PreviewBox : public QScrollArea {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

}  // namespace tesmoral
