#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "app/document_host.h"
#include "app/document_workflow.h"
#include "render/renderer.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;

namespace tesmoral {

class BevelLine;
class MessageBoxes;
class ModalRunner;
class OpenFileChooser;
class PlanFileChooser;
class PreviewStrip;
class TAboutBox;
class TAction;
class TExportDialog;
class TRoomPreview;
class TSaveAsDialog;

// What the window talks to the user through. Any that is left empty is the
// real one (message boxes, the system's file chooser, modal exec()).
struct FormSeams {
    MessageBoxes* Boxes = nullptr;
    OpenFileChooser* OpenDialog1 = nullptr;
    ModalRunner* Modal = nullptr;
    PlanFileChooser* PlanDialog = nullptr;  // the room sandbox's Open Plan and Save Plan
};

// The main window: toolbar, preview strip, settings panel, menus and the
// action list through which every command and rendering step runs. It owns
// the one renderer of the program and the document workflow, whose rules it
// carries out with its boxes, dialogs and widgets.
class TForm1 : public QMainWindow, private DocumentHost {
    Q_OBJECT

public:
    explicit TForm1(const FormSeams& seams = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The two dialogs, created after the main window.
    void SetDialogs(TSaveAsDialog* saveAsDialog, TAboutBox* aboutBox);

    // The document workflow: its state (Modified, CanProceed, SavingSet,
    // StartDir, SaveFolder, CurrentFileName) and rules.
    DocumentWorkflow Workflow{*this};

    // The render state and surfaces.
    Renderer renderer;

    // Called with a handler's name as it starts (scroll, change and render
    // handlers); tests use it to see what ran and in which order.
    std::function<void(const char* handler)> Trace;

    // ---- Controls ----
    QFrame* SpeedButtonPanel = nullptr;
    QToolButton* sbOpenFile = nullptr;
    QToolButton* sbSaveFile = nullptr;
    BevelLine* Bevel1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    PreviewStrip* imgJunctionSet = nullptr;
    QFrame* AdjustmentPanel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* WallHeightLabel = nullptr;
    QScrollBar* WallHeight = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* WallThicknessLabel = nullptr;
    QScrollBar* WallThickness = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* WallShadowLabel = nullptr;
    QScrollBar* WallShadow = nullptr;
    QPushButton* ReSetDefaultsButton = nullptr;

    // ---- Main menu ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* mmFile = nullptr;
    QAction* mmOpen = nullptr;
    QAction* mmSave = nullptr;
    QAction* N1 = nullptr;
    QAction* mmClose = nullptr;
    QAction* N2 = nullptr;
    QAction* mmExit = nullptr;
    QMenu* mmOptions = nullptr;
    QMenu* mmShadowType = nullptr;
    QAction* mmNoShadows = nullptr;
    QAction* mmAdjacentWalls = nullptr;
    QAction* mmStandAlone = nullptr;
    QMenu* mmTextureStyle = nullptr;
    QAction* mmExtruded = nullptr;
    QAction* mmWrapAround = nullptr;
    QMenu* mmHelp = nullptr;
    QAction* mmAbout = nullptr;

    // ---- Room sandbox and engine export ----
    // "&Export..." after "&Save...", "&View" > "&Room Preview" before Help,
    // and a speed button after the bevel; usable while Save is.
    QAction* mmExport = nullptr;
    QMenu* mmView = nullptr;
    QAction* mmRoomPreview = nullptr;
    QToolButton* sbRoomPreview = nullptr;
    TRoomPreview* RoomPreview = nullptr;
    TExportDialog* ExportDialog = nullptr;
    void mmRoomPreviewClick();
    void mmExportClick();
    // The settings the bars and the Shadow Type items stand at.
    WallSettings CurrentSettings() const;

    // ---- Action list, in its order ----
    QObject* ActionList1 = nullptr;
    TAction* OpenFile = nullptr;
    TAction* CloseFile = nullptr;
    TAction* ExitApplication = nullptr;
    TAction* ApplyDefaultSettings = nullptr;
    TAction* ClearAllCanvas = nullptr;
    TAction* CreateWallSet = nullptr;
    TAction* SaveFinalImage = nullptr;
    TAction* DrawFullRFWall = nullptr;
    TAction* DrawFullLFWall = nullptr;
    TAction* AddRFWall = nullptr;
    TAction* AddLFWall = nullptr;
    TAction* AddTee1 = nullptr;
    TAction* AddTee2 = nullptr;
    TAction* AddTee3 = nullptr;
    TAction* AddTee4 = nullptr;
    TAction* AddXJunction = nullptr;
    TAction* AddCorner1 = nullptr;
    TAction* AddCorner2 = nullptr;
    TAction* AddCorner3 = nullptr;
    TAction* AddCorner4 = nullptr;
    TAction* AddHalfWall1 = nullptr;
    TAction* AddHalfWall2 = nullptr;
    TAction* AddHalfWall3 = nullptr;
    TAction* AddHalfWall4 = nullptr;
    TAction* AddShadows = nullptr;
    TAction* AddFillerShadows = nullptr;
    TAction* SaveSelection = nullptr;

    // ---- Window events (workflow) ----
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    void FormClose();

    // ---- Commands (workflow) ----
    void NeedToSave();
    void OpenFileExecute();
    void CloseFileExecute();
    void ExitApplicationExecute();
    void SaveSelectionExecute();
    void mmAboutClick();

    // The open step of "&Open..." after its dialog, for a path handed over
    // (a drop, the command line): the save-changes prompt first, then the
    // same checks, messages and boxes.
    void OpenFilePath(const QString& path);
    // Opens path through OpenFilePath after the window's first activation,
    // where the workflow starts (the command line's texture): once the window
    // has been shown, that activation runs if it has not yet, so the file
    // opens on a display where the window is never activated too.
    void OpenOnStart(const QString& path) { startPath_ = path; }

    // ---- Settings panel and options menu ----
    void WallHeightChange();
    void WallThicknessChange();
    void WallShadowChange();
    void WallHeightScroll();
    void WallThicknessScroll();
    void WallShadowScroll();
    void ReSetDefaultsButtonClick();
    void ApplyDefaultSettingsExecute();
    void mmNoShadowsClick();
    void mmAdjacentWallsClick();
    void mmStandAloneClick();
    void mmExtrudedClick();
    void mmWrapAroundClick();

    // ---- Rendering steps ----
    void CreateWallSetExecute();

    // Runs a handler that Qt called; an uncaught error goes to the error box.
    bool Guard(const std::function<void()>& handler);

signals:
    // A rendering step has run and the tiles may have changed; the room
    // preview redraws from it.
    void TilesRendered();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // One local file dropped onto the window opens through OpenFilePath;
    // anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void BuildSettingsPanel();
    void BuildMenu();
    void BuildActionList();
    void BindControls();
    void ConnectSettings();
    TAction* AddAction(const char* name, const char* category, const char* hint, bool enabled, bool captioned,
                       std::function<void()> handler);
    void BindMenuItem(TAction* action, QAction* item);
    void BindSpeedButton(TAction* action, QToolButton* button);
    void BuildRoomAndExport();
    // The workflow's initialisation, once per run (FormActivate), then the
    // command line's texture, queued.
    void FirstActivation();

    // Sets a bar's position as the program does: raises its change event
    // (as a plain call, so errors reach the caller) only when the value differs.
    void SetBarPosition(QScrollBar* bar, int position, void (TForm1::*change)());
    void ChooseShadowType(QAction* checked);
    void ChooseTextureStyle(QAction* checked);
    void CopyRenderInputs();
    void TakeRenderOutputs();
    void Note(const char* handler);

    // ---- DocumentHost: the window's side of the workflow ----
    void Notice(const QString& text) override;
    Answer Confirm(const QString& text, bool withCancel) override;
    void RepaintNow() override;
    std::optional<QString> RunSaveDialog() override;
    void ExecuteSaveSelection() override;
    void LoadTexture(const QString& path) override;
    void ExecuteApplyDefaultSettings() override;
    void ExecuteCreateWallSet() override;
    void ExecuteClearAllCanvas() override;
    std::optional<QString> RunExportDialog(const QString& folder) override;
    void ExecuteExport() override;
    void EnableDocumentCommands(bool enabled) override;
    void EnableSettingsPanel(bool enabled) override;

    std::unique_ptr<MessageBoxes> ownBoxes_;
    std::unique_ptr<OpenFileChooser> ownOpenDialog_;
    std::unique_ptr<ModalRunner> ownModal_;
    MessageBoxes* boxes_ = nullptr;
    OpenFileChooser* openDialog_ = nullptr;
    ModalRunner* modal_ = nullptr;
    std::unique_ptr<PlanFileChooser> ownPlanDialog_;
    // A window of its own, as the save dialog and the about box are.
    std::unique_ptr<TExportDialog> ownExportDialog_;
    PlanFileChooser* planDialog_ = nullptr;

    TSaveAsDialog* saveAsDialog_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;

    bool activated_ = false;
    bool shown_ = false;
    std::optional<QString> startPath_;
    QString texturePath_;  // the file the open texture was read from; Export never replaces it
    QWidget* stripContent_ = nullptr;
};

}  // namespace tesmoral
