#pragma once

#include "room/plan_file_chooser.h"

namespace tesmoral {

// The system's file chooser for floor plans: "Floor plan (*.txt)" first,
// any file second, default suffix "txt". The save chooser asks before it
// replaces a file.
class QtPlanFileChooser : public PlanFileChooser {
public:
    std::optional<QString> ChooseOpen(QWidget* parent) override;
    std::optional<QString> ChooseSave(QWidget* parent) override;
};

}  // namespace tesmoral
