#pragma once

#include <functional>
#include <random>

#include <QString>

#include "tests/app/monkey_model.h"

class QAction;
class QScrollBar;

namespace tesmoral {
class TForm1;
class TSaveAsDialog;
}  // namespace tesmoral

namespace tesmoral::testkit {

class MonkeyLog;
class MonkeySandbox;
class ScriptedChooser;

// The monkey's hands on the main window: bars by keys, mouse clicks, the
// wheel and drags, the menus and speed buttons, open (with the open
// dialog's answer), dropping files and other things onto the window, save,
// close, exit, the about box, the preview strip, switching away, and
// another program changing the sandbox meanwhile.
// Each action is logged, works the real window, and returns the model's
// side of it, to be run once the action is over.
class MonkeyActions {
public:
    using ModelStep = std::function<void(MonkeyModel&)>;

    // probe tells what the open dialog's answer holds at the time it is asked.
    MonkeyActions(std::mt19937& random, MonkeyLog& log, MonkeySandbox& sandbox, ScriptedChooser& chooser,
                  std::function<OpenChoice(const QString&)> probe);

    // Chooses one action by weight and works it on the window.
    ModelStep Act(TForm1& window, TSaveAsDialog& dialog);

    // Called right after the monkey changed the sandbox itself.
    std::function<void()> filesChanged;

private:
    ModelStep Choose();
    ModelStep BarAction();
    ModelStep DragAction();
    ModelStep MouseDrag(Bar bar, QScrollBar& widget);
    ModelStep ShadowAction();
    ModelStep TextureStyleAction();
    ModelStep MenuItem(QAction* item, ModelStep step);
    ModelStep DefaultsAction();
    ModelStep OpenAction();
    ModelStep DropAction();
    ModelStep SaveAction();
    ModelStep CloseAction();
    ModelStep ExitAction();
    ModelStep AboutAction();
    ModelStep ScrollStripAction();
    ModelStep SwitchAwayAction();
    ModelStep FilesAction();
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937& random_;
    MonkeyLog& log_;
    MonkeySandbox* sandbox_;
    ScriptedChooser& chooser_;
    std::function<OpenChoice(const QString&)> probe_;
    TForm1* form_ = nullptr;
    TSaveAsDialog* saveAs_ = nullptr;
};

}  // namespace tesmoral::testkit
