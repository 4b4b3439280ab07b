#pragma once

#include <QWidget>

class QPainter;
class QTransform;

namespace tesmoral {

class Surface;

// The preview strip imgJunctionSet: shows the renderer's strip surface as it
// is, converting only the part that needs painting. On a screen with a device
// pixel ratio above 1 each strip pixel is a block of whole device pixels,
// never smoothed.
class PreviewStrip : public QWidget {
    Q_OBJECT

public:
    PreviewStrip(const Surface& strip, QWidget* parent);

    // How often the strip has been painted; lets tests see a repaint.
    int PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintOneToOne(QPainter& painter, const QRect& area) const;
    void PaintScaled(QPainter& painter, const QRect& area, const QTransform& toDevice) const;

    const Surface& strip_;
    int paintCount_ = 0;
};

}  // namespace tesmoral
