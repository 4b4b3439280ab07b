/*
 * Gives the window's commands one place to be enabled and run, however they are started.
 * BuildActionList creates the actions through AddAction and BindControls then ties controls to
 * them, so the actions, menu items and speed buttons must exist before BindControls runs. Enabled
 * state flows from an action to its controls, while a click flows from a control to the action's
 * Execute. These clicks run inside Guard, as does the About item, which is connected without an
 * action.
 */
#include <QAction>
#include <QScrollBar>
#include <QToolButton>

#include "app/form1.h"
#include "app/taction.h"

// The action list ActionList1: every command and rendering step as a named
// action, and the menu items and speed buttons bound to them.

namespace tesmoral {

// ActionList1 is handed to each new action, so it must be set before the first call;
// BuildActionList does that before adding any. The handler is moved into the action, and the form
// keeps the returned pointer to bind or execute it later.
TAction* TForm1::AddAction(const char* name, const char* category, const char* hint, bool enabled,
                           bool captioned, std::function<void()> handler) {
    auto* action = new TAction(QString::fromLatin1(name), QString::fromLatin1(category),
                               QString::fromLatin1(hint), captioned, ActionList1);
    action->setEnabled(enabled);
    action->OnExecute = std::move(handler);
    // The pointer is captured by value because the local variable is gone by the time the signal
    // arrives.
    connect(action, &QAction::triggered, this, [this, action] { Guard([action] { action->Execute(); }); });
    return action;
}

void TForm1::BuildActionList() {
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));

    // A single rendering step runs on the current inputs and shows its result.
    auto step = [this](void (Renderer::*run)()) {
        // Both captures are copies, since run is a parameter that no longer exists when the action
        // fires.
        return [this, run] {
            CopyRenderInputs();
            (renderer.*run)();
            // Must follow the step, because it reads the renderer's scroll range and file name
            // before announcing TilesRendered.
            TakeRenderOutputs();
        };
    };

    OpenFile = AddAction("OpenFile", "Menu", "Open an image file", true, false, [this] { OpenFileExecute(); });
    CloseFile = AddAction("CloseFile", "Menu", "", false, false, [this] { CloseFileExecute(); });
    ExitApplication = AddAction("ExitApplication", "Menu", "", true, false, [this] { ExitApplicationExecute(); });
    ApplyDefaultSettings =
        AddAction("ApplyDefaultSettings", "", "", true, false, [this] { ApplyDefaultSettingsExecute(); });
    ClearAllCanvas = AddAction("ClearAllCanvas", "", "", true, true, step(&Renderer::ClearAllCanvas));
    // This one bypasses step because CreateWallSetExecute also takes the outputs back when the
    // pass throws, then passes the exception on.
    CreateWallSet = AddAction("CreateWallSet", "", "", true, true, [this] { CreateWallSetExecute(); });
    SaveFinalImage = AddAction("SaveFinalImage", "", "", true, true, step(&Renderer::SaveFinalImage));
    DrawFullRFWall = AddAction("DrawFullRFWall", "", "", true, false, step(&Renderer::DrawFullRFWall));
    DrawFullLFWall = AddAction("DrawFullLFWall", "", "", true, false, step(&Renderer::DrawFullLFWall));
    AddRFWall = AddAction("AddRFWall", "", "", true, true, step(&Renderer::AddRFWall));
    AddLFWall = AddAction("AddLFWall", "", "", true, true, step(&Renderer::AddLFWall));
    AddTee1 = AddAction("AddTee1", "", "", true, true, step(&Renderer::AddTee1));
    AddTee2 = AddAction("AddTee2", "", "", true, true, step(&Renderer::AddTee2));
    AddTee3 = AddAction("AddTee3", "", "", true, true, step(&Renderer::AddTee3));
    AddTee4 = AddAction("AddTee4", "", "", true, true, step(&Renderer::AddTee4));
    AddXJunction = AddAction("AddXJunction", "", "", true, true, step(&Renderer::AddXJunction));
    AddCorner1 = AddAction("AddCorner1", "", "", true, true, step(&Renderer::AddCorner1));
    AddCorner2 = AddAction("AddCorner2", "", "", true, true, step(&Renderer::AddCorner2));
    AddCorner3 = AddAction("AddCorner3", "", "", true, true, step(&Renderer::AddCorner3));
    AddCorner4 = AddAction("AddCorner4", "", "", true, true, step(&Renderer::AddCorner4));
    AddHalfWall1 = AddAction("AddHalfWall1", "", "", true, true, step(&Renderer::AddHalfWall1));
    AddHalfWall2 = AddAction("AddHalfWall2", "", "", true, true, step(&Renderer::AddHalfWall2));
    AddHalfWall3 = AddAction("AddHalfWall3", "", "", true, true, step(&Renderer::AddHalfWall3));
    AddHalfWall4 = AddAction("AddHalfWall4", "", "", true, true, step(&Renderer::AddHalfWall4));
    AddShadows = AddAction("AddShadows", "", "", true, true, step(&Renderer::AddShadows));
    AddFillerShadows = AddAction("AddFillerShadows", "", "", true, true, step(&Renderer::AddFillerShadows));
    // Starts disabled. Its enabledChanged signal also switches the room preview and export
    // controls in BuildRoomAndExport.
    SaveSelection = AddAction("SaveSelection", "Menu", "Select images and folder to save to", false, false,
                              [this] { SaveSelectionExecute(); });
}

// enabledChanged reports only later changes, so the present state is copied first: SaveSelection
// is created disabled, and without the copy mmSave would start out enabled. The hint is copied
// once, so a later change to it does not reach the item.
void TForm1::BindMenuItem(TAction* action, QAction* item) {
    item->setEnabled(action->isEnabled());
    item->setStatusTip(action->Hint());
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    connect(item, &QAction::triggered, this, [this, action] { Guard([action] { action->Execute(); }); });
}

void TForm1::BindSpeedButton(TAction* action, QToolButton* button) {
    button->setEnabled(action->isEnabled());
    button->setToolTip(action->Hint());
    button->setStatusTip(action->Hint());
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    connect(button, &QToolButton::clicked, this, [this, action] { Guard([action] { action->Execute(); }); });
}

void TForm1::BindControls() {
    BindMenuItem(OpenFile, mmOpen);
    BindMenuItem(SaveSelection, mmSave);
    BindMenuItem(CloseFile, mmClose);
    BindMenuItem(ExitApplication, mmExit);
    BindSpeedButton(OpenFile, sbOpenFile);
    BindSpeedButton(SaveSelection, sbSaveFile);

    connect(mmAbout, &QAction::triggered, this, [this] { Guard([this] { mmAboutClick(); }); });
}

}  // namespace tesmoral
