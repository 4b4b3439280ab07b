#pragma once

#include <optional>

#include <QString>

class QMimeData;

namespace tesmoral {

// The file a drop onto the window hands over: exactly one URL, a local file
// that is not a folder. Anything else (several files, a folder, a remote
// URL, text) gives nothing and is refused without a word.
std::optional<QString> DroppedFile(const QMimeData* data);

}  // namespace tesmoral
