#pragma once

#include "room/plan_file_chooser.h"

namespace tesmoral {

// The system's file chooser for floor plans: "Floor plan (*.txt)" first,
// any file second. The save chooser adds ".txt" to a name without a suffix
// and asks before it replaces a file; the open chooser takes a name as typed.
// Both start in the folder of the plan chosen last, kept between runs in the
// program's settings while it is still there.
class QtPlanFileChooser : public PlanFileChooser {
public:
    std::optional<QString> ChooseOpen(QWidget* parent) override;
    std::optional<QString> ChooseSave(QWidget* parent) override;
};

}  // namespace tesmoral
