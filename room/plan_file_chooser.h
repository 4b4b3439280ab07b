#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace tesmoral {

// The file choosers of the room sandbox's "Open Plan..." and "Save Plan...".
// Behind an interface so that tests can answer them without a person.
class PlanFileChooser {
public:
    virtual ~PlanFileChooser() = default;

    // The full path of an existing plan file, or nothing when cancelled.
    virtual std::optional<QString> ChooseOpen(QWidget* parent) = 0;
    // The full path to write the plan to, or nothing when cancelled.
    virtual std::optional<QString> ChooseSave(QWidget* parent) = 0;
};

}  // namespace tesmoral
