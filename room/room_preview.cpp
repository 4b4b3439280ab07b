#include "room/room_preview.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>

#include "qt_shared/error_boundary.h"
#include "room/plan_file_chooser.h"
#include "room/room_floor.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "dialogs/message_boxes.h"
#include "engine/plan_file.h"

namespace tesmoral {

namespace {

QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace

TRoomPreview::TRoomPreview(TileSource tiles, MessageBoxes& boxes, PlanFileChooser& planDialog, QWidget* parent)
    : QMainWindow(parent), tiles_(std::move(tiles)), boxes_(boxes), planDialog_(planDialog) {
    setObjectName(QStringLiteral("RoomPreview"));
    setWindowTitle(QStringLiteral("Room Preview"));
    setWindowFlags(Qt::Window);

    RoomScrollBox = new QScrollArea(this);
    RoomScrollBox->setObjectName(QStringLiteral("RoomScrollBox"));
    RoomScrollBox->setWidgetResizable(false);
    RoomScrollBox->setAlignment(Qt::AlignCenter);
    QPalette around = RoomScrollBox->palette();
    around.setColor(QPalette::Window, QColor::fromRgb(FloorColours{}.Outside));
    RoomScrollBox->viewport()->setPalette(around);
    RoomScrollBox->viewport()->setAutoFillBackground(true);
    View = new RoomView();
    RoomScrollBox->setWidget(View);
    setCentralWidget(RoomScrollBox);

    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    statusBar()->addWidget(StatusText, 1);
    statusBar()->setSizeGripEnabled(true);

    BuildMenu();
    connect(View, &RoomView::GridEdited, this, [this] { ShowStatus(); });
    connect(View, &RoomView::ZoomWheel, this, [this](int steps, QPoint at) {
        SetZoom(View->Zoom() + steps, View->mapTo(RoomScrollBox->viewport(), at));
    });

    SetGrid(SandboxGrid(engine::BuiltInRoom()));
    resize(640, 480);
}

void TRoomPreview::BuildMenu() {
    mmPlan = menuBar()->addMenu(QStringLiteral("&Plan"));
    mmPlan->setObjectName(QStringLiteral("mmPlan"));
    mmOpenPlan = Item(mmPlan, "mmOpenPlan", "&Open Plan...");
    mmSavePlan = Item(mmPlan, "mmSavePlan", "&Save Plan...");
    mmPlan->addSeparator();
    mmBuiltInRoom = Item(mmPlan, "mmBuiltInRoom", "&Built-in Room");
    mmClearPlan = Item(mmPlan, "mmClearPlan", "&Clear");

    // The keys are shortcuts of the window rather than of the items, and
    // the items show them after a tab.
    mmZoom = menuBar()->addMenu(QStringLiteral("&Zoom"));
    mmZoom->setObjectName(QStringLiteral("mmZoom"));
    mmZoomIn = Item(mmZoom, "mmZoomIn", "Zoom &In\tCtrl++");
    mmZoomOut = Item(mmZoom, "mmZoomOut", "Zoom &Out\tCtrl+-");
    mmActualSize = Item(mmZoom, "mmActualSize", "&Actual Size\tCtrl+0");

    connect(mmOpenPlan, &QAction::triggered, this, [this] { OpenPlanClick(); });
    connect(mmSavePlan, &QAction::triggered, this, [this] { SavePlanClick(); });
    connect(mmBuiltInRoom, &QAction::triggered, this, [this] { BuiltInRoomClick(); });
    connect(mmClearPlan, &QAction::triggered, this, [this] { ClearPlanClick(); });
    connect(mmZoomIn, &QAction::triggered, this, [this] { ZoomBy(1); });
    connect(mmZoomOut, &QAction::triggered, this, [this] { ZoomBy(-1); });
    connect(mmActualSize, &QAction::triggered, this, [this] { ZoomBy(RoomView::kMinZoom - View->Zoom()); });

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

int TRoomPreview::LoneWallCount() { return int(View->LoneWalls().size()); }

void TRoomPreview::ShowRoom() {
    View->SetTiles(tiles_());
    show();
    if (!shownBefore_) {
        shownBefore_ = true;
        CentreOnPlan();
    }
    raise();
    activateWindow();
}

void TRoomPreview::TilesRendered() {
    // A hidden window draws nothing; ShowRoom catches up.
    if (isVisible()) View->SetTiles(tiles_());
}

void TRoomPreview::SetGrid(const engine::FloorPlan& grid) {
    View->SetGrid(grid);
    ShowStatus();
    if (isVisible()) CentreOnPlan();
}

void TRoomPreview::CentreOnPlan() {
    // The middle of the grid, a little above the floor where the walls rise.
    const engine::FloorPlan& grid = View->Grid();
    const QPoint centre = View->CellCentre(grid.Width / 2, grid.Height / 2) - QPoint(0, 32 * View->Zoom());
    RoomScrollBox->horizontalScrollBar()->setValue(centre.x() - RoomScrollBox->viewport()->width() / 2);
    RoomScrollBox->verticalScrollBar()->setValue(centre.y() - RoomScrollBox->viewport()->height() / 2);
}

void TRoomPreview::SetZoom(int zoom, const QPoint& anchor) {
    const int before = View->Zoom();
    zoom = std::clamp(zoom, RoomView::kMinZoom, RoomView::kMaxZoom);
    if (zoom == before) return;
    QScrollBar* h = RoomScrollBox->horizontalScrollBar();
    QScrollBar* v = RoomScrollBox->verticalScrollBar();
    // The scene point under the anchor, in view pixels of the new zoom.
    const QPoint inView = View->mapFrom(RoomScrollBox->viewport(), anchor);
    const QPoint scaled = inView * zoom / before;
    View->SetZoom(zoom);
    h->setValue(h->value() + scaled.x() - inView.x());
    v->setValue(v->value() + scaled.y() - inView.y());
    ShowStatus();
}

void TRoomPreview::ZoomBy(int steps) {
    const QRect viewport = RoomScrollBox->viewport()->rect();
    SetZoom(View->Zoom() + steps, viewport.center());
}

void TRoomPreview::ShowStatus() {
    QString text = QStringLiteral("Zoom %1x.  Click a cell to add or remove a wall; drag to paint or erase a run.")
                       .arg(View->Zoom());
    const int lone = LoneWallCount();
    if (lone > 0) {
        text += QStringLiteral("  %1 lone wall%2 (marked) with no wall beside %3: no tile, not saved.")
                    .arg(lone)
                    .arg(lone == 1 ? QString() : QStringLiteral("s"))
                    .arg(lone == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    }
    StatusText->setText(text);
}

void TRoomPreview::Guard(const std::function<void()>& handler) { RunGuarded(boxes_, handler); }

void TRoomPreview::OpenPlanClick() {
    Guard([this] {
        const std::optional<QString> path = planDialog_.ChooseOpen(this);
        if (!path) return;
        // The exporter's reader: same refusals, same messages.
        SetGrid(SandboxGrid(engine::LoadFloorPlan(QFile::encodeName(*path).toStdString())));
    });
}

void TRoomPreview::SavePlanClick() {
    Guard([this] {
        const engine::FloorPlan plan = Plan();
        if (plan.Width == 0) {
            boxes_.Notice(QStringLiteral("The plan has no walls to save..!"));
            return;
        }
        const std::optional<QString> path = planDialog_.ChooseSave(this);
        if (!path) return;
        engine::SaveFloorPlan(QFile::encodeName(*path).toStdString(), plan);
        if (LoneWallCount() > 0) {
            boxes_.Notice(QStringLiteral("Lone walls have no tile and were left out of the plan..!"));
        }
    });
}

void TRoomPreview::BuiltInRoomClick() { SetGrid(SandboxGrid(engine::BuiltInRoom())); }

void TRoomPreview::ClearPlanClick() { SetGrid(engine::FloorPlan(kSandboxMinSide, kSandboxMinSide)); }

}  // namespace tesmoral
