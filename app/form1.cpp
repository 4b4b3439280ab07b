#include "app/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QShowEvent>

#include "qt_shared/error_boundary.h"
#include "app/exec_modal_runner.h"
#include "room/plan_file_chooser.h"
#include "app/qt_open_file_chooser.h"
#include "room/qt_plan_file_chooser.h"
#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/export_dialog.h"
#include "dialogs/qt_message_boxes.h"
#include "dialogs/save_as_dialog.h"
#include "resources/resources.h"

namespace tesmoral {

TForm1::TForm1(const FormSeams& seams, QWidget* parent) : QMainWindow(parent) {
    boxes_ = seams.Boxes;
    if (boxes_ == nullptr) {
        ownBoxes_ = std::make_unique<QtMessageBoxes>(this);
        boxes_ = ownBoxes_.get();
    }
    openDialog_ = seams.OpenDialog1;
    if (openDialog_ == nullptr) {
        ownOpenDialog_ = std::make_unique<QtOpenFileChooser>();
        openDialog_ = ownOpenDialog_.get();
    }
    modal_ = seams.Modal;
    if (modal_ == nullptr) {
        ownModal_ = std::make_unique<ExecModalRunner>();
        modal_ = ownModal_.get();
    }
    planDialog_ = seams.PlanDialog;
    if (planDialog_ == nullptr) {
        ownPlanDialog_ = std::make_unique<QtPlanFileChooser>();
        planDialog_ = ownPlanDialog_.get();
    }

    InitResources();  // the toolbar pictures
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tesmoral"));
    // Single-line frame with system menu and minimize box, no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());

    // No handler runs while the window is built: the signals are connected
    // only after every control has its start settings.
    BuildActionList();
    BuildControls();
    BuildMenu();
    BindControls();
    ConnectSettings();
    BuildRoomAndExport();

    // The client area is fixed; the window takes the menu bar on top of it
    // and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ScrollBox1->setFocus();
    setAcceptDrops(true);
}

TForm1::~TForm1() = default;

void TForm1::SetDialogs(TSaveAsDialog* saveAsDialog, TAboutBox* aboutBox) {
    saveAsDialog_ = saveAsDialog;
    aboutBox_ = aboutBox;
}

bool TForm1::Guard(const std::function<void()>& handler) { return RunGuarded(*boxes_, handler); }

void TForm1::Note(const char* handler) {
    if (Trace) Trace(handler);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The first activation of the run initialises the workflow; later ones
    // (after a dialog, after switching applications) change nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivation();
}

void TForm1::FirstActivation() {
    if (activated_) return;
    activated_ = true;
    Guard([this] { FormActivate(); });
    // The command line's texture opens once the activation is over.
    if (startPath_) {
        QMetaObject::invokeMethod(
            this, [this, path = *startPath_] { Guard([this, &path] { OpenFilePath(path); }); },
            Qt::QueuedConnection);
        startPath_.reset();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    if (!Guard([&] { FormCloseQuery(canClose); })) canClose = false;
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    Guard([this] { FormClose(); });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    CentreOnScreen(this);
    // A texture named on the command line must not wait for the window to
    // be activated, which a display without a window manager (or one that
    // keeps the focus elsewhere) never does: once the window is shown, the
    // first activation runs if it has not yet, and the file opens after it.
    if (startPath_) QMetaObject::invokeMethod(this, [this] { FirstActivation(); }, Qt::QueuedConnection);
}

}  // namespace tesmoral
