#pragma once

#include "app/open_file_chooser.h"

namespace tesmoral {

// The system's file chooser: title "Open Dialog", the filters "Windows Bitmap
// (*.bmp)" (chosen at first) and "PNG image (*.png)", default suffix "bmp",
// existing files only. It starts in the folder set with SetStartFolder, or
// where it pleases when none is set.
class QtOpenFileChooser : public OpenFileChooser {
public:
    std::optional<QString> Choose(QWidget* parent) override;
};

}  // namespace tesmoral
