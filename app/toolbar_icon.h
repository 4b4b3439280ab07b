#pragma once

#include <QIcon>
#include <QString>

namespace tesmoral {

// A toolbar picture as an icon that stays crisp on scaled screens: beside the
// picture itself it holds copies enlarged 2, 3 and 4 times by repeating each
// pixel (never smoothed), for device pixel ratios up to 4. At a ratio between
// two of them the toolkit scales the nearest one.
QIcon ToolbarIcon(const QString& path);

}  // namespace tesmoral
