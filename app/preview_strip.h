#pragma once

#include <QWidget>

namespace tesmoral {

class Surface;

// The preview strip imgJunctionSet: shows the renderer's strip surface as it
// is, converting only the part that needs painting.
class PreviewStrip : public QWidget {
    Q_OBJECT

public:
    PreviewStrip(const Surface& strip, QWidget* parent);

    // How often the strip has been painted; lets tests see a repaint.
    int PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Surface& strip_;
    int paintCount_ = 0;
};

}  // namespace tesmoral
