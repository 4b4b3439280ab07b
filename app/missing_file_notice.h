#pragma once

#include <QString>

namespace tesmoral {

// The notice for a chosen texture file that is not there (any more):
// "Could not open file [ name ] ..!" with the file-name part of path, its
// letters A to Z lowered and everything else unchanged.
QString MissingFileNotice(const QString& path);

}  // namespace tesmoral
