/*
 * Loads a picture and builds an icon from it and its enlarged copies.
 */
#include "app/toolbar_icon.h"

#include <QImage>
#include <QPixmap>

namespace tesmoral {

QIcon ToolbarIcon(const QString& path) {
    const QImage picture(path);
    QIcon icon;
    // A picture that cannot be loaded gives an empty icon.
    if (picture.isNull()) return icon;
    icon.addPixmap(QPixmap::fromImage(picture));
    for (int ratio = 2; ratio <= 4; ++ratio) {
        QPixmap enlarged = QPixmap::fromImage(picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio,
                                                             Qt::FastTransformation));
        // A 16 x 16 picture at ratio 3 has 48 x 48 pixels but still counts as 16 x 16 in layout.
        enlarged.setDevicePixelRatio(ratio);
        icon.addPixmap(enlarged);
    }
    return icon;
}

}  // namespace tesmoral
