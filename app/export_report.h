#pragma once

#include <string>
#include <vector>

#include <QString>

namespace tesmoral {

// What the window says after an export: how many files it wrote, the folder
// they went into and their names, the fifteen tiles as one range, e.g.
// "Exported 16 files to /maps/walls: junct01.png .. junct15.png, room.png".
// written: the paths written, in order, as the engine export returns them.
QString ExportReport(const std::vector<std::string>& written, const QString& folder);

}  // namespace tesmoral
