#pragma once

#include <string>
#include <vector>

#include "tests/app/monkey_model.h"

namespace tesmoral {
class TForm1;
class TSaveAsDialog;
}  // namespace tesmoral

namespace tesmoral::testkit {

class ReferenceRenderer;

// What differs between the window (flags, commands, bars, labels, mirrors,
// menus, paths) and the model. Empty when they agree.
std::vector<std::string> CheckWindow(const TForm1& form, const TSaveAsDialog& dialog, const ModelState& s);

// What differs between the preview strip (colours only) and the strip the
// reference renders for the inputs of the model's last pass.
std::vector<std::string> CheckStrip(const TForm1& form, const ModelState& s, ReferenceRenderer& reference);

// What differs between the preview strip as the screen shows it (the part
// the scroll box lets the user see) and the strip surface: the display keeps
// up with every pass. Needs a screen that can be grabbed (offscreen does).
std::vector<std::string> CheckDisplay(TForm1& form);

}  // namespace tesmoral::testkit
