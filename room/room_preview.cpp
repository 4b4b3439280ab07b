/*
 * Puts the room sandbox into a window: a scrollable room view, menus and keys, an undo stack and a
 * status line. The view holds the grid, and this window wraps each change of it in an undo step
 * that stores the whole grid before and after. A stroke is made in the view first and pushed as a
 * step afterwards, while opening, clearing or loading the built-in room is made by the push
 * itself, through ShowGrid. Whenever the stack's index moves, the grid is written to the kept-room
 * file. Tiles are rendered only for a visible window, so ShowRoom fetches them before it shows one
 * that was hidden.
 */
#include "room/room_preview.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QActionGroup>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QUndoCommand>
#include <QUndoStack>

#include "qt_shared/error_boundary.h"
#include "room/kept_room.h"
#include "room/plan_file_chooser.h"
#include "room/room_floor.h"
#include "room/room_tool.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "dialogs/message_boxes.h"
#include "engine/plan_file.h"
#include "render/render_error.h"
#include "render/wall_settings.h"

namespace tesmoral {

// One change of the room: the whole grid before and after it, so that undo
// brings back its size too. shift: the cell that the old grid's cell (0, 0)
// became, when the grid grew under a stroke; the window keeps the room
// still across it. centre: the window centres on the room after it.
class RoomChange : public QUndoCommand {
public:
    RoomChange(TRoomPreview& room, const QString& text, engine::FloorPlan before, engine::FloorPlan after,
               engine::PlanCell shift, bool centre, bool done)
        : QUndoCommand(text),
          room_(room),
          before_(std::move(before)),
          after_(std::move(after)),
          shift_(shift),
          centre_(centre),
          done_(done) {}

    // Undo runs the shift backwards: if the old cell (0, 0) became (16, 0) when the grid grew,
    // then seen from the grown grid its cell (0, 0) is cell (-16, 0) of the old one. That cell may
    // lie outside the grid; only its position is used.
    void undo() override { room_.ShowGrid(before_, centre_, engine::PlanCell{-shift_.X, -shift_.Y}); }
    void redo() override {
        // A stroke is pushed after the view made it.
        if (done_) {
            // QUndoStack::push calls redo() at once. For a finished stroke that first call must
            // not set the grid again; clearing the flag lets every later redo show after_.
            done_ = false;
            return;
        }
        room_.ShowGrid(after_, centre_, shift_);
    }

private:
    TRoomPreview& room_;
    const engine::FloorPlan before_;
    const engine::FloorPlan after_;
    // Stays (0, 0) for changes that replace the whole room; those centre the window instead of
    // scrolling by a shift.
    const engine::PlanCell shift_;
    const bool centre_;
    bool done_;
};

namespace {

// Stops the build if the low walls' height ever leaves the range that the wall settings accept.
static_assert(TRoomPreview::kLowWallHeight >= WallSettings::kMinHeight &&
              TRoomPreview::kLowWallHeight <= WallSettings::kMaxHeight);

// Steps kept for undo: a step holds two whole grids (at most 64 KiB each).
constexpr int kUndoLimit = 200;

// Makes a menu entry owned by its menu. The object name is set so that the entry can be found by
// name, whatever its caption says; the caption may change, as those of Undo and Redo do.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Shrink above 1 means smaller than actual size: a shrink of 2 gives "1/2x", while a shrink of 1
// with a zoom of 3 gives "3x".
QString ZoomText(const RoomView& view) {
    return view.Shrink() > 1 ? QStringLiteral("1/%1x").arg(view.Shrink()) : QStringLiteral("%1x").arg(view.Zoom());
}

}  // namespace

// The order matters: BuildMenu connects to UndoStack, and ShowGrid at the end writes to StatusText
// and moves the scroll bars, so all of these must exist by then. The room is put in without a
// step, so a fresh window has nothing to undo and writes no kept file.
TRoomPreview::TRoomPreview(TileSource tiles, TileSource lowTiles, MessageBoxes& boxes, PlanFileChooser& planDialog,
                           QWidget* parent)
    : QMainWindow(parent),
      tiles_(std::move(tiles)),
      lowTiles_(std::move(lowTiles)),
      boxes_(boxes),
      planDialog_(planDialog) {
    setObjectName(QStringLiteral("RoomPreview"));
    setWindowFlags(Qt::Window);

    RoomScrollBox = new QScrollArea(this);
    RoomScrollBox->setObjectName(QStringLiteral("RoomScrollBox"));
    RoomScrollBox->setWidgetResizable(false);
    RoomScrollBox->setAlignment(Qt::AlignCenter);
    QPalette around = RoomScrollBox->palette();
    // The same grey that DrawFloor paints around the grid, so no edge shows where the view ends
    // and the scroll box begins.
    around.setColor(QPalette::Window, QColor::fromRgb(FloorColours{}.Outside));
    RoomScrollBox->viewport()->setPalette(around);
    RoomScrollBox->viewport()->setAutoFillBackground(true);
    View = new RoomView();
    // The scroll box takes ownership of the view here, which is why it was made without a parent.
    RoomScrollBox->setWidget(View);
    setCentralWidget(RoomScrollBox);

    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(StatusText, 1);
    statusBar()->setSizeGripEnabled(true);

    UndoStack = new QUndoStack(this);
    // Qt accepts an undo limit only while the stack is empty, so it is set before anything can be
    // pushed.
    UndoStack->setUndoLimit(kUndoLimit);

    BuildMenu();
    // The first doorway or window of a stroke may need tiles that the present set lacks, so the
    // tiles are checked on every edit and not just at the end of the stroke.
    connect(View, &RoomView::GridEdited, this, [this] {
        CatchUpWithTheGrid();
        ShowStatus();
    });
    connect(View, &RoomView::StrokeFinished, this, &TRoomPreview::StrokeFinished);
    // When the grid grows during a stroke, its cells move within the view. Scrolling by the same
    // distance keeps the cell under the pointer where it was on the screen.
    connect(View, &RoomView::Grew, this, [this](QPoint moved) {
        RoomScrollBox->horizontalScrollBar()->setValue(RoomScrollBox->horizontalScrollBar()->value() + moved.x());
        RoomScrollBox->verticalScrollBar()->setValue(RoomScrollBox->verticalScrollBar()->value() + moved.y());
    });
    // The wheel position comes in view coordinates and SetZoomStep wants it in the viewport's, so
    // it is mapped before the zoom changes the view.
    connect(View, &RoomView::ZoomWheel, this, [this](int steps, QPoint at) {
        SetZoomStep(View->ZoomStep() + steps, View->mapTo(RoomScrollBox->viewport(), at));
    });
    // Every step, done or undone, is kept at once.
    connect(UndoStack, &QUndoStack::indexChanged, this, [this] { KeepTheRoom(); });
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] { ShowTitle(); });

    const std::optional<engine::FloorPlan> kept = ReadKeptRoom();
    // A kept room is shown as it was stored; only the built-in one is fitted into a sandbox grid.
    // The window is still hidden, so the centring asked for here is left to the first ShowRoom.
    ShowGrid(kept ? *kept : SandboxGrid(engine::BuiltInRoom()), true, {});
    ShowTitle();
    resize(640, 480);
}

TRoomPreview::~TRoomPreview() {
    // The stack says its steps are gone as it is destroyed, by then after
    // the view: that is no change of the room to keep.
    UndoStack->disconnect();
}

// Builds the menus and their keys. It needs the view and the undo stack to exist already, as it
// connects to both.
void TRoomPreview::BuildMenu() {
    mmPlan = menuBar()->addMenu(QStringLiteral("&Plan"));
    mmPlan->setObjectName(QStringLiteral("mmPlan"));
    mmOpenPlan = Item(mmPlan, "mmOpenPlan", "&Open Plan...");
    mmSavePlan = Item(mmPlan, "mmSavePlan", "&Save Plan");
    mmSavePlanAs = Item(mmPlan, "mmSavePlanAs", "Save Plan &As...");
    mmPlan->addSeparator();
    mmBuiltInRoom = Item(mmPlan, "mmBuiltInRoom", "&Built-in Room");
    mmClearPlan = Item(mmPlan, "mmClearPlan", "&Clear");

    mmEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mmEdit->setObjectName(QStringLiteral("mmEdit"));
    // The keys are shortcuts of the window rather than of the items, and
    // the items show them after a tab.
    mmUndo = Item(mmEdit, "mmUndo", "&Undo\tCtrl+Z");
    mmRedo = Item(mmEdit, "mmRedo", "&Redo\tCtrl+Y");
    // The stack signals only changes of what can be undone or redone, and it starts empty, so the
    // items must start disabled by hand.
    mmUndo->setEnabled(false);
    mmRedo->setEnabled(false);
    connect(UndoStack, &QUndoStack::canUndoChanged, mmUndo, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::canRedoChanged, mmRedo, &QAction::setEnabled);
    // The items name the step they undo or redo.
    connect(UndoStack, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        mmUndo->setText(QStringLiteral("&Undo%1\tCtrl+Z").arg(text.isEmpty() ? QString() : QStringLiteral(" ") + text));
    });
    connect(UndoStack, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        mmRedo->setText(QStringLiteral("&Redo%1\tCtrl+Y").arg(text.isEmpty() ? QString() : QStringLiteral(" ") + text));
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, mmUndo, &QAction::trigger);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, mmRedo, &QAction::trigger);
    }

    mmTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mmTools->setObjectName(QStringLiteral("mmTools"));
    // An action group is exclusive by default: checking one tool unchecks the others, so the menu
    // shows a single current tool.
    auto* tools = new QActionGroup(this);
    // As the Edit items, the keys are shortcuts of the window, shown after a tab.
    const auto tool = [&](const char* name, const char* caption, const char* tip, RoomTool which, Qt::Key key) {
        QAction* item = Item(mmTools, name, caption);
        // Qt shows the text after a tab in the menu's key column without making it a shortcut, so
        // "&Wall" becomes "&Wall", tab, "1". The working key is the QShortcut made below.
        item->setText(item->text() + QStringLiteral("\t") + QKeySequence(key).toString());
        item->setCheckable(true);
        item->setStatusTip(QString::fromLatin1(tip));
        tools->addAction(item);
        connect(item, &QAction::triggered, this, [this, which] {
            View->SetTool(which);
            ShowStatus();
        });
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, item, &QAction::trigger);
        return item;
    };
    mmToolWall = tool("mmToolWall", "&Wall", "Click or drag to add or remove walls; Shift + drag lays a rectangle",
                      RoomTool::Wall, Qt::Key_1);
    mmToolDoorway = tool("mmToolDoorway", "&Doorway", "Click a straight run of wall to put a doorway in it",
                         RoomTool::Doorway, Qt::Key_2);
    mmToolWindow = tool("mmToolWindow", "W&indow", "Click a straight run of wall to put a window in it",
                        RoomTool::Window, Qt::Key_3);
    mmToolFloor = tool("mmToolFloor", "&Floor", "Click or drag to lay or lift floor; Shift + drag fills a rectangle",
                       RoomTool::Floor, Qt::Key_4);
    mmToolErase = tool("mmToolErase", "&Erase", "Click or drag to clear cells to open ground; Shift + drag clears a rectangle",
                       RoomTool::Erase, Qt::Key_5);
    // Only marks the menu entry: setChecked does not send triggered, so the view's SetTool is not
    // called here.
    mmToolWall->setChecked(true);

    mmView = menuBar()->addMenu(QStringLiteral("&View"));
    mmView->setObjectName(QStringLiteral("mmRoomView"));
    mmLowWalls = Item(mmView, "mmLowWalls", "&Low Walls While Editing");
    mmLowWalls->setCheckable(true);
    mmLowWalls->setStatusTip(QStringLiteral("Draw every wall low, so that no wall hides a cell behind it"));
    // While the window is hidden only the check mark changes; ShowRoom reads it through
    // TilesToShow when the window is shown.
    connect(mmLowWalls, &QAction::toggled, this, [this] {
        Guard([this] {
            if (isVisible()) View->SetTiles(TilesToShow());
        });
    });

    mmCutAway = Item(mmView, "mmCutAway", "&Cut Away Near Walls");
    mmCutAway->setCheckable(true);
    mmCutAway->setStatusTip(
        QStringLiteral("Draw the walls with floor behind them low, so that you see into every room; Export writes it so"));
    connect(mmCutAway, &QAction::toggled, this, [this](bool on) {
        Guard([this, on] {
            // The low twins are rendered only while they are shown.
            if (isVisible()) View->SetTiles(TilesToShow());
            // Set even for a hidden window, so that the view and the check mark agree. In a
            // visible window the tiles come first, so the low twins are there when cut-away
            // drawing begins.
            View->SetWallView(on ? engine::WallView::CutAway : engine::WallView::Full);
        });
    });

    mmZoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    mmZoom->setObjectName(QStringLiteral("mmZoom"));
    mmZoomIn = Item(mmZoom, "mmZoomIn", "Zoom &In\tCtrl++");
    mmZoomOut = Item(mmZoom, "mmZoomOut", "Zoom &Out\tCtrl+-");
    mmActualSize = Item(mmZoom, "mmActualSize", "&Actual Size\tCtrl+0");

    connect(mmOpenPlan, &QAction::triggered, this, [this] { OpenPlanClick(); });
    connect(mmSavePlan, &QAction::triggered, this, [this] { SavePlanClick(); });
    connect(mmSavePlanAs, &QAction::triggered, this, [this] { SavePlanAsClick(); });
    connect(mmBuiltInRoom, &QAction::triggered, this, [this] { BuiltInRoomClick(); });
    connect(mmClearPlan, &QAction::triggered, this, [this] { ClearPlanClick(); });
    connect(mmUndo, &QAction::triggered, this, [this] { UndoClick(); });
    connect(mmRedo, &QAction::triggered, this, [this] { RedoClick(); });
    connect(mmZoomIn, &QAction::triggered, this, [this] { ZoomBy(1); });
    connect(mmZoomOut, &QAction::triggered, this, [this] { ZoomBy(-1); });
    // ZoomBy takes a difference, so the present step is subtracted: were actual size step 2 and
    // the view at step 5, this would pass -3.
    connect(mmActualSize, &QAction::triggered, this, [this] { ZoomBy(RoomView::kActualSizeStep - View->ZoomStep()); });

    const auto key = [this](const QKeySequence& keys, int steps) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, steps] { ZoomBy(steps); });
    };
    key(QKeySequence::ZoomIn, 1);
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1);  // the same key without Shift
    key(QKeySequence::ZoomOut, -1);
    auto* actualSize = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
    connect(actualSize, &QShortcut::activated, mmActualSize, &QAction::trigger);
}

engine::FloorPlan TRoomPreview::Plan() const { return PlanOfWalls(View->Grid()); }

engine::WallView TRoomPreview::WallsShown() const { return View->WallsShown(); }

// Picks the tile source and tells it which extras to render: low twins for cut-away walls,
// openings only if the grid has a doorway or window. Without a low source the full-height tiles
// are used even when low walls are checked.
RenderedTileSet TRoomPreview::TilesToShow() const {
    // The low set is rendered only while it is shown: a pass costs one
    // render more then, and nothing otherwise.
    KitOptions kit;
    kit.LowTwins = mmCutAway->isChecked();
    kit.Openings = View->Grid().HasOpening();
    return mmLowWalls->isChecked() && lowTiles_ ? lowTiles_(kit) : tiles_(kit);
}

// Renders again when the grid has an opening but the tiles were made without any; the doorway tile
// stands for all opening tiles in this test. Nothing is done the other way round: when the last
// opening goes, the larger set stays until the next render.
void TRoomPreview::CatchUpWithTheGrid() {
    if (isVisible() && View->Grid().HasOpening() && !View->Tiles().Empty() && !View->Tiles().Has(kDoorwayRightTile)) {
        View->SetTiles(TilesToShow());
    }
}

void TRoomPreview::ShowRoom() {
    View->SetTiles(TilesToShow());
    show();
    // Centring needs the viewport's real size, so it waits until after show(). It is done on the
    // first showing only; later ones keep the user's scroll position.
    if (!shownBefore_) {
        shownBefore_ = true;
        CentreOnPlan();
    }
    raise();
    activateWindow();
}

void TRoomPreview::TilesRendered() {
    // A hidden window draws nothing; ShowRoom catches up.
    if (isVisible()) View->SetTiles(TilesToShow());
}

void TRoomPreview::ShowGrid(const engine::FloorPlan& grid, bool centre, engine::PlanCell shift) {
    // Must be read before SetGrid, since the new grid may place its cells elsewhere in the view.
    const QPoint before = View->CellCentre(0, 0);
    View->SetGrid(grid);
    CatchUpWithTheGrid();
    if (centre) {
        if (isVisible()) CentreOnPlan();
    } else {
        // If the old cell (0, 0) stood at x = 100 in the view and its new place is x = 612, the
        // bar moves on by 512 and the room stays still on the screen.
        const QPoint moved = View->CellCentre(shift.X, shift.Y) - before;
        RoomScrollBox->horizontalScrollBar()->setValue(RoomScrollBox->horizontalScrollBar()->value() + moved.x());
        RoomScrollBox->verticalScrollBar()->setValue(RoomScrollBox->verticalScrollBar()->value() + moved.y());
    }
    ShowStatus();
}

// Replaces the whole room as one undoable step. A stroke under way is finished first, so that it
// becomes a step of its own and the comparison sees its result; an equal grid adds no step. The
// push itself shows the new grid, through RoomChange::redo.
void TRoomPreview::ChangeRoom(const QString& text, const engine::FloorPlan& grid) {
    View->FinishStroke();
    if (grid == View->Grid()) return;
    UndoStack->push(new RoomChange(*this, text, View->Grid(), grid, {}, true, false));
}

// Names the step by its shape first, then by the change in the number of wall cells: 10 before and
// 13 after is "Paint", 13 before and 10 after is "Erase".
void TRoomPreview::StrokeFinished(const engine::FloorPlan& before, engine::PlanCell shift, bool rectangle) {
    const int added = View->Grid().CountOf(engine::IsWallKind) - before.CountOf(engine::IsWallKind);
    const QString text = rectangle   ? QStringLiteral("Rectangle")
                         : added > 0 ? QStringLiteral("Paint")
                                     : QStringLiteral("Erase");
    // The view already shows the result, so the step is marked as done; it scrolls by the shift
    // instead of centring, so undoing a stroke does not make the window jump.
    UndoStack->push(new RoomChange(*this, text, before, View->Grid(), shift, false, true));
}

// Runs inside a signal of the undo stack, so a failed write is caught here and not thrown through
// Qt. The room on the screen and its undo steps stay as they are.
void TRoomPreview::KeepTheRoom() {
    // Said once when it fails, not on every step after.
    try {
        KeepRoom(View->Grid());
        // A write that succeeds arms the message again, so a later failure is reported anew.
        keepFailed_ = false;
    } catch (const RenderError& error) {
        if (keepFailed_) return;
        keepFailed_ = true;
        boxes_.Error(QStringLiteral("The room cannot be kept for the next run: %1").arg(QString::fromStdString(error.what())));
    }
}

void TRoomPreview::CentreOnPlan() {
    // The middle of the grid, a little above the floor where the walls rise.
    const engine::FloorPlan& grid = View->Grid();
    // The lift follows the scale: 32 pixels at 1x, 64 at 2x, 16 at 1/2x.
    const QPoint centre =
        View->CellCentre(grid.Width / 2, grid.Height / 2) - QPoint(0, 32 * View->Zoom() / View->Shrink());
    // A scroll value is the view pixel at the viewport's left edge: with the centre at 1000 and a
    // viewport 640 wide it becomes 680. The bars limit values beyond their range themselves.
    RoomScrollBox->horizontalScrollBar()->setValue(centre.x() - RoomScrollBox->viewport()->width() / 2);
    RoomScrollBox->verticalScrollBar()->setValue(centre.y() - RoomScrollBox->viewport()->height() / 2);
}

// Changes the zoom so that the room point under anchor, given in viewport coordinates, stays where
// it is. Steps beyond either end are clamped, and if that leaves the step unchanged nothing moves.
void TRoomPreview::SetZoomStep(int step, const QPoint& anchor) {
    const int zoomBefore = View->Zoom();
    const int shrinkBefore = View->Shrink();
    step = std::clamp(step, 0, RoomView::kZoomSteps - 1);
    if (step == View->ZoomStep()) return;
    QScrollBar* h = RoomScrollBox->horizontalScrollBar();
    QScrollBar* v = RoomScrollBox->verticalScrollBar();
    // The scene point under the anchor, in view pixels of the new zoom.
    const QPoint inView = View->mapFrom(RoomScrollBox->viewport(), anchor);
    View->SetZoomStep(step);
    // times / per is the new scale over the old one. From 1/2x to 1x it is (1 * 2) / (1 * 1) = 2,
    // so a point at view pixel 300 goes to 600 and the bar moves on by 300. Multiplying before
    // dividing keeps the fraction until the last step.
    const int times = View->Zoom() * shrinkBefore;
    const int per = View->Shrink() * zoomBefore;
    const QPoint scaled(inView.x() * times / per, inView.y() * times / per);
    h->setValue(h->value() + scaled.x() - inView.x());
    v->setValue(v->value() + scaled.y() - inView.y());
    ShowStatus();
}

// For the menu and the keys, which have no pointer position: the middle of the viewport stays in
// place.
void TRoomPreview::ZoomBy(int steps) {
    const QRect viewport = RoomScrollBox->viewport()->rect();
    SetZoomStep(View->ZoomStep() + steps, viewport.center());
}

void TRoomPreview::ShowStatus() {
    // Short enough for the window's first size.
    QString text = QStringLiteral("Zoom %1.  ").arg(ZoomText(*View));
    // A new tool needs a case of its own here; without one the line shows just the zoom.
    switch (View->Tool()) {
        case RoomTool::Wall:
            text += QStringLiteral("Click: add or remove a wall. Drag: a run. Shift+drag: a rectangle.");
            break;
        case RoomTool::Doorway: text += QStringLiteral("Click a straight wall: a doorway, or a wall again."); break;
        case RoomTool::Window: text += QStringLiteral("Click a straight wall: a window, or a wall again."); break;
        case RoomTool::Floor:
            text += QStringLiteral("Click or drag: lay or lift floor. Shift+drag: fill a rectangle.");
            break;
        case RoomTool::Erase:
            text += QStringLiteral("Click or drag: clear to open ground. Shift+drag: a rectangle.");
            break;
    }
    StatusText->setText(text);
}

// With no plan file there is no asterisk, even after changes. With one, unsaved steps show as
// "hall.txt* - Room Preview".
void TRoomPreview::ShowTitle() {
    if (planFile_.isEmpty()) {
        setWindowTitle(QStringLiteral("Room Preview"));
        return;
    }
    const QString mark = UndoStack->isClean() ? QString() : QStringLiteral("*");
    setWindowTitle(QStringLiteral("%1%2 - Room Preview").arg(QFileInfo(planFile_).fileName(), mark));
}

void TRoomPreview::Guard(const std::function<void()>& handler) { RunGuarded(boxes_, handler); }

// The file is read before anything changes: if loading throws, the room, the file name and the
// undo steps stay as they were. Opening is itself a step, so undo brings back the room before it.
void TRoomPreview::OpenPlanClick() {
    Guard([this] {
        const std::optional<QString> path = planDialog_.ChooseOpen(this);
        if (!path) return;
        // The exporter's reader: same refusals, same messages.
        const engine::FloorPlan plan = engine::LoadFloorPlan(QFile::encodeName(*path).toStdString());
        ChangeRoom(QStringLiteral("Open Plan"), SandboxGrid(plan));
        planFile_ = *path;
        // Comes after ChangeRoom, so that the step just pushed is the clean one and undoing it
        // brings the asterisk back.
        UndoStack->setClean();
        // Called directly because cleanChanged is not sent when the stack was clean already,
        // though the file name may be new.
        ShowTitle();
    });
}

void TRoomPreview::SavePlanClick() {
    if (planFile_.isEmpty()) {
        SavePlanAsClick();
        return;
    }
    Guard([this] { SavePlanTo(planFile_); });
}

void TRoomPreview::SavePlanAsClick() {
    Guard([this] {
        // Checked before the chooser opens, so that nobody picks a name for a plan that cannot be
        // saved.
        if (Plan().Width == 0) {
            boxes_.Notice(QStringLiteral("The plan has no walls to save..!"));
            return;
        }
        const std::optional<QString> path = planDialog_.ChooseSave(this);
        if (!path) return;
        SavePlanTo(*path);
    });
}

void TRoomPreview::SavePlanTo(const QString& path) {
    const engine::FloorPlan plan = Plan();
    if (plan.Width == 0) {
        boxes_.Notice(QStringLiteral("The plan has no walls to save..!"));
        return;
    }
    View->FinishStroke();
    // Writes the plan from Plan(), not the whole grid that the kept file holds. If it throws, the
    // lines below are skipped, so the title keeps the old name and its asterisk.
    engine::SaveFloorPlan(QFile::encodeName(path).toStdString(), plan);
    planFile_ = path;
    UndoStack->setClean();
    ShowTitle();
}

// The plan file stays the current one, here and in Clear: the title marks it as changed, and Save
// Plan would write the new room to it.
void TRoomPreview::BuiltInRoomClick() { ChangeRoom(QStringLiteral("Built-in Room"), SandboxGrid(engine::BuiltInRoom())); }

void TRoomPreview::ClearPlanClick() {
    ChangeRoom(QStringLiteral("Clear"), engine::FloorPlan(kSandboxMinSide, kSandboxMinSide));
}

void TRoomPreview::UndoClick() {
    // A stroke still under way is a step of its own, undone first.
    View->FinishStroke();
    UndoStack->undo();
}

// If finishing a stroke pushes a step, the stack drops the steps that could be redone, and the
// redo below then does nothing.
void TRoomPreview::RedoClick() {
    View->FinishStroke();
    UndoStack->redo();
}

}  // namespace tesmoral
