// The room sandbox: the "Room Preview" window from the main window, its
// picture of the current tiles, editing with the mouse, zoom, and plans
// read and written as the exporter's floor-plan text.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "room/kept_room.h"
#include "room/room_floor.h"
#include "room/room_preview.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "engine/room_compositor.h"
#include "render/kit_catalogue.h"
#include "room/room_tool.h"
#include "render/render_error.h"
#include "render/surface.h"
#include "render/tile_set_render.h"
#include "render/wall_settings.h"
#include "tests/app/window_fixture.h"
#include "engine/plan_file.h"

namespace tesmoral::testkit {
namespace {

using engine::FloorPlan;
using engine::PlanCell;
using engine::PlanCellKind;

// The grid with a wall on cell.
FloorPlan operator|(FloorPlan grid, PlanCell cell) {
    grid.SetWall(cell.X, cell.Y, true);
    return grid;
}

std::string ReadText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RoomPreviewTest : public WindowTest {
protected:
    // Opens a texture and shows the room.
    void OpenRoom() {
        Start();
        OpenTexture();
        form->sbRoomPreview->click();
        preview = form->RoomPreview;
        view = preview->View;
        ASSERT_TRUE(preview->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    }

    // The view point of a cell's centre, scrolled into sight for the mouse.
    QPoint At(int x, int y) {
        const QPoint point = view->CellCentre(x, y);
        preview->RoomScrollBox->ensureVisible(point.x(), point.y(), 40, 40);
        return point;
    }
    void Click(int x, int y) { QTest::mouseClick(view, Qt::LeftButton, {}, At(x, y)); }
    void Drag(PlanCell from, PlanCell to) {
        QTest::mousePress(view, Qt::LeftButton, {}, At(from.X, from.Y));
        const QPoint end = view->CellCentre(to.X, to.Y);  // in sight: the runs here are short
        QTest::mouseMove(view, end);
        QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    }

    // Every pixel that the room compositor makes opaque for the window's
    // tiles and the sandbox's grid has its colour in the view's scene, where
    // the cells lie; returns how many were compared.
    int ExpectSceneShowsTheRoom() { return ExpectSceneShowsTheRoomOf(CaptureTileSet(form->renderer)); }
    int ExpectSceneShowsTheRoomOf(const RenderedTileSet& tiles) {
        const engine::RoomPicture room = engine::ComposeRoom(tiles, view->Grid(), view->WallsShown());
        const QImage scene = view->SceneImage();
        const QPoint centre = view->CellCentre(0, 0);
        const QPoint shift(centre.x() / view->Zoom() - room.CellCentre(0, 0).x,
                           centre.y() / view->Zoom() - room.CellCentre(0, 0).y);
        int compared = 0;
        for (int y = 0; y < room.Picture.Height; ++y) {
            for (int x = 0; x < room.Picture.Width; ++x) {
                if (!room.Picture.Opaque(x, y)) continue;
                const uint8_t* p = room.Picture.At(x, y);
                const QRgb want = qRgb(p[0], p[1], p[2]);
                if (scene.pixel(x + shift.x(), y + shift.y()) != want) {
                    ADD_FAILURE() << "room pixel " << x << "," << y;
                    return compared;
                }
                ++compared;
            }
        }
        return compared;
    }

    // What the room window shows where the view is in sight, read from the
    // window's own pixels (which the view writes straight into at 1x), is
    // the scene at the view's zoom; returns how many pixels were compared.
    int ExpectWindowShowsTheScene() {
        QApplication::processEvents();
        const QImage window = preview->screen()->grabWindow(preview->winId()).toImage();
        const QImage scene = view->SceneImage();
        const QRect visible = view->visibleRegion().boundingRect();
        const QPoint viewAt = view->mapTo(preview, QPoint(0, 0));
        int compared = 0;
        for (int y = visible.top(); y <= visible.bottom(); y += 3) {
            for (int x = visible.left(); x <= visible.right(); x += 3) {
                const QRgb want = scene.pixel(x / view->Zoom(), y / view->Zoom());
                if (window.pixel(viewAt + QPoint(x, y)) != want) {
                    ADD_FAILURE() << "view pixel " << x << "," << y;
                    return compared;
                }
                ++compared;
            }
        }
        return compared;
    }

    TRoomPreview* preview = nullptr;
    RoomView* view = nullptr;
};

TEST_F(RoomPreviewTest, ItemAndButtonAreUsableWhileATextureIsOpen) {
    Start();
    EXPECT_EQ(form->mmView->title(), QStringLiteral("&View"));
    ASSERT_EQ(form->mmView->actions().size(), 1);
    EXPECT_EQ(form->mmView->actions()[0], form->mmRoomPreview);
    EXPECT_EQ(form->mmRoomPreview->text(), QStringLiteral("&Room Preview"));
    EXPECT_EQ(form->sbRoomPreview->geometry(), QRect(58, 2, 23, 22));
    EXPECT_FALSE(form->sbRoomPreview->icon().isNull());
    EXPECT_EQ(form->sbRoomPreview->toolTip(), QStringLiteral("Show the room built from the tiles"));
    EXPECT_EQ(form->sbRoomPreview->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(form->mmView->menuAction()->isEnabled());
    EXPECT_FALSE(form->mmRoomPreview->isEnabled());
    EXPECT_FALSE(form->sbRoomPreview->isEnabled());
    form->mmRoomPreview->trigger();
    EXPECT_FALSE(form->RoomPreview->isVisible());

    OpenTexture();
    EXPECT_TRUE(form->mmRoomPreview->isEnabled());
    EXPECT_TRUE(form->sbRoomPreview->isEnabled());
    form->mmRoomPreview->trigger();
    EXPECT_TRUE(form->RoomPreview->isVisible());
    EXPECT_EQ(form->RoomPreview->windowTitle(), QStringLiteral("Room Preview"));

    // Closing the texture takes the room away with it.
    form->mmClose->trigger();
    EXPECT_FALSE(form->mmRoomPreview->isEnabled());
    EXPECT_FALSE(form->sbRoomPreview->isEnabled());
    EXPECT_FALSE(form->RoomPreview->isVisible());
    EXPECT_TRUE(boxes.log.isEmpty());
}

// At 1x the view draws its rows straight into the window's pixels: only
// where it is in sight. A room larger than the window, scrolled to the
// middle and redrawn after a pass, leaves both scroll bars as they draw
// themselves, and the view shows the scene.
TEST_F(RoomPreviewTest, TheViewDrawsOnlyWhereItIsInSight) {
    OpenRoom();
    const FloorPlan room = engine::BuiltInRoom();
    FloorPlan big(room.Width * 3, room.Height * 3);
    for (int32_t y = 0; y < big.Height; ++y)
        for (int32_t x = 0; x < big.Width; ++x) big.SetWall(x, y, room.IsWall(x % room.Width, y % room.Height));
    view->SetGrid(SandboxGrid(big));
    preview->resize(420, 320);
    QApplication::processEvents();
    QScrollBar* bars[] = {preview->RoomScrollBox->horizontalScrollBar(), preview->RoomScrollBox->verticalScrollBar()};
    for (QScrollBar* bar : bars) {
        ASSERT_TRUE(bar->isVisible());
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
    }
    form->WallHeight->setValue(120);
    QApplication::processEvents();
    const QImage window = preview->screen()->grabWindow(preview->winId()).toImage();
    for (QScrollBar* bar : bars) {
        const QImage alone = bar->grab().toImage().convertToFormat(window.format());
        const QImage there = window.copy(QRect(bar->mapTo(preview, QPoint(0, 0)), bar->size()));
        ASSERT_EQ(there.size(), alone.size());
        EXPECT_EQ(there, alone) << "the view drew over a scroll bar";
    }
    EXPECT_GT(ExpectWindowShowsTheScene(), 5000);
}

TEST_F(RoomPreviewTest, ShowsTheBuiltInRoomFromTheCurrentTilesAndFollowsEveryPass) {
    OpenRoom();
    EXPECT_EQ(view->Grid(), SandboxGrid(engine::BuiltInRoom()));
    EXPECT_EQ(preview->Plan(), engine::BuiltInRoom());
    EXPECT_GT(ExpectSceneShowsTheRoom(), 10000);
    // What is on the screen is the scene.
    QApplication::processEvents();
    const QImage shown = view->grab().toImage();
    const QImage scene = view->SceneImage();
    ASSERT_EQ(shown.size(), scene.size());
    for (int y = 0; y < scene.height(); y += 3)
        for (int x = 0; x < scene.width(); x += 3) ASSERT_EQ(shown.pixel(x, y), scene.pixel(x, y)) << x << "," << y;

    // A scroll-bar step redraws the room from the new tiles.
    const int painted = view->PaintCount();
    form->WallThickness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    form->WallHeight->setValue(100);
    form->mmNoShadows->trigger();
    QApplication::processEvents();
    EXPECT_GT(view->PaintCount(), painted);
    EXPECT_GT(ExpectSceneShowsTheRoom(), 10000);
    EXPECT_GT(ExpectWindowShowsTheScene(), 10000);
    // Also zoomed, after a pass.
    preview->mmZoomIn->trigger();
    form->WallHeight->setValue(90);
    EXPECT_GT(ExpectWindowShowsTheScene(), 10000);
    preview->mmActualSize->trigger();

    // A hidden room is not drawn.
    preview->hide();
    const int hidden = view->PaintCount();
    form->WallHeight->setValue(40);
    QApplication::processEvents();
    EXPECT_EQ(view->PaintCount(), hidden);
    form->sbRoomPreview->click();
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);
}

// The same tiles as the window's (texture, thickness, shadows), at the low wall height.
void ExpectLowTwinsOf(const TForm1& form, const RenderedTileSet& shown) {
    WallSettings low = form.CurrentSettings();
    low.Height = TRoomPreview::kLowWallHeight;
    const RenderedTileSet expected = RenderTileSet(form.renderer.imgImported, low);
    // Without the cut-away view the kit's low twins are not rendered.
    ASSERT_EQ(shown.Count(), kFloorTile);
    // (Under No Shadows a pass records no shadow length; the bar keeps its own.)
    EXPECT_EQ(shown.Settings().Height, TRoomPreview::kLowWallHeight);
    EXPECT_EQ(shown.Settings().Thickness, low.Thickness);
    EXPECT_EQ(shown.Settings().Shadows, low.Shadows);
    for (int k = 1; k <= kSetTileCount; ++k) {
        EXPECT_EQ(shown.Tile(k).Width, expected.Tile(k).Width) << k;
        EXPECT_EQ(shown.Tile(k).Height, expected.Tile(k).Height) << k;
        EXPECT_TRUE(shown.Tile(k).Cells == expected.Tile(k).Cells) << k;
    }
}

TEST_F(RoomPreviewTest, LowWallsWhileEditingShowTheSameTilesLowAndLeaveTheStripAlone) {
    OpenRoom();
    form->WallHeight->setValue(100);
    ASSERT_FALSE(preview->mmLowWalls->isChecked());
    EXPECT_EQ(view->Tiles().Settings().Height, 100);
    const std::vector<Cell> strip(form->renderer.imgJunctionSet.Row(0),
                                  form->renderer.imgJunctionSet.Row(0) + size_t(form->renderer.imgJunctionSet.Width()) *
                                                                             size_t(form->renderer.imgJunctionSet.Height()));

    preview->mmLowWalls->trigger();
    ASSERT_TRUE(preview->mmLowWalls->isChecked());
    ASSERT_NO_FATAL_FAILURE(ExpectLowTwinsOf(*form, view->Tiles()));
    EXPECT_GT(ExpectSceneShowsTheRoomOf(view->Tiles()), 1000);
    // The window's strip and its renderer stay at the bars' height.
    EXPECT_EQ(form->renderer.WallHeightValue(), 100);
    EXPECT_TRUE(std::equal(strip.begin(), strip.end(), form->renderer.imgJunctionSet.Row(0)));

    // Every pass renders the low twins of its tiles.
    form->WallThickness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    form->mmNoShadows->trigger();
    ASSERT_NO_FATAL_FAILURE(ExpectLowTwinsOf(*form, view->Tiles()));

    // Unticked, the room shows the window's tiles again.
    preview->mmLowWalls->trigger();
    EXPECT_EQ(view->Tiles().Settings().Height, 100);
    const RenderedTileSet window = CaptureTileSet(form->renderer);
    for (int k = 1; k <= kSetTileCount; ++k) EXPECT_TRUE(view->Tiles().Tile(k).Cells == window.Tile(k).Cells) << k;
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);
}

// The tools lay the room kit: a doorway and a window into a run of wall,
// floor over a rectangle (walls keep theirs), the eraser clears; the view
// draws the floor tile on every floor cell, and the cut-away view draws the
// near walls low, each as the compositor draws the plan.
TEST_F(RoomPreviewTest, ToolsLayTheKitAndTheViewCutsAway) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    EXPECT_TRUE(preview->mmToolWall->isChecked());
    Drag({5, 8}, {11, 8});
    preview->mmToolDoorway->trigger();
    EXPECT_EQ(view->Tool(), RoomTool::Doorway);
    EXPECT_TRUE(preview->StatusText->text().contains(QStringLiteral("a doorway"))) << preview->StatusText->text().toStdString();
    Click(8, 8);
    preview->mmToolWindow->trigger();
    Click(10, 8);
    QTest::keyClick(preview, Qt::Key_4);  // the floor tool's key
    ASSERT_TRUE(preview->mmToolFloor->isChecked());
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, At(5, 5));
    const QPoint end = view->CellCentre(11, 8);
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, end);
    const FloorPlan& grid = view->Grid();
    EXPECT_EQ(grid.KindAt(8, 8), PlanCellKind::Doorway);
    EXPECT_EQ(grid.KindAt(10, 8), PlanCellKind::Window);
    EXPECT_EQ(engine::TileAt(grid, 8, 8), kDoorwayLeftTile);
    EXPECT_EQ(engine::TileAt(grid, 10, 8), kWindowLeftTile);
    EXPECT_EQ(engine::FloorPlanText(preview->Plan()), ".......\n.......\n.......\n###D#W#\n");
    const int full = ExpectSceneShowsTheRoom();
    EXPECT_GT(full, 21 * 900);  // the 21 floor tiles (most of each diamond shows), and the walls

    preview->mmCutAway->trigger();
    EXPECT_EQ(view->WallsShown(), engine::WallView::CutAway);
    EXPECT_EQ(preview->WallsShown(), engine::WallView::CutAway);
    const int cut = ExpectSceneShowsTheRoom();
    EXPECT_LT(cut, full);  // the low walls cover less
    preview->mmCutAway->trigger();
    EXPECT_EQ(view->WallsShown(), engine::WallView::Full);

    preview->mmToolErase->trigger();
    Click(8, 8);
    Click(6, 6);
    EXPECT_EQ(view->Grid().KindAt(8, 8), PlanCellKind::Open);
    EXPECT_EQ(view->Grid().KindAt(6, 6), PlanCellKind::Open);
    preview->mmUndo->trigger();
    preview->mmUndo->trigger();
    EXPECT_EQ(view->Grid().KindAt(8, 8), PlanCellKind::Doorway);
    EXPECT_EQ(view->Grid().KindAt(6, 6), PlanCellKind::Floor);
    // The doorway tool on its own piece takes it back to a plain wall.
    preview->mmToolDoorway->trigger();
    Click(8, 8);
    EXPECT_EQ(view->Grid().KindAt(8, 8), PlanCellKind::Wall);
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);
}

TEST_F(RoomPreviewTest, ClickAddsOrRemovesAWallAndALoneWallIsAPost) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    const FloorPlan empty = view->Grid();
    const QImage floor = view->SceneImage();
    Click(6, 6);
    EXPECT_TRUE(view->Grid().IsWall(6, 6));
    // A wall with no wall beside it is drawn as the post, and it is part of the plan.
    EXPECT_EQ(engine::TileAt(view->Grid(), 6, 6), kPostTile);
    EXPECT_EQ(preview->Plan(), *engine::ParseFloorPlan("#\n").Plan);
    const int postPixels = ExpectSceneShowsTheRoom();
    EXPECT_GT(postPixels, 100);
    EXPECT_NE(view->SceneImage(), floor);
    EXPECT_EQ(preview->StatusText->text().indexOf(QStringLiteral("lone")), -1);

    // Its neighbour joins it into a wall: both get tiles.
    Click(7, 6);
    EXPECT_GT(ExpectSceneShowsTheRoom(), postPixels);
    EXPECT_EQ(preview->Plan(), *engine::ParseFloorPlan("##\n").Plan);

    // A second click takes the wall away again, and the post is back.
    Click(7, 6);
    EXPECT_FALSE(view->Grid().IsWall(7, 6));
    EXPECT_EQ(ExpectSceneShowsTheRoom(), postPixels);
    Click(6, 6);
    EXPECT_EQ(view->Grid(), empty);
    // Far outside the grid a click does nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(view->Grid(), empty);
}

TEST_F(RoomPreviewTest, DragPaintsOrErasesARunAsItsFirstCellDecides) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    // Straight along a row of cells, in one jump of the mouse.
    Drag({5, 5}, {5, 10});
    for (int y = 5; y <= 10; ++y) EXPECT_TRUE(view->Grid().IsWall(5, y)) << y;
    // Started on a wall, the drag erases, whatever it crosses.
    Drag({5, 7}, {5, 8});
    for (int y = 5; y <= 10; ++y) EXPECT_EQ(view->Grid().IsWall(5, y), y < 7 || y > 8) << y;
    // Slanting, the run still joins cell to cell.
    Drag({8, 5}, {10, 7});
    int added = 0;
    for (int y = 5; y <= 7; ++y)
        for (int x = 8; x <= 10; ++x) added += view->Grid().IsWall(x, y) ? 1 : 0;
    EXPECT_EQ(added, 5);
    EXPECT_GT(ExpectSceneShowsTheRoom(), 10000);
}

TEST_F(RoomPreviewTest, ZoomsByWholePixelsWithCtrlWheelKeysAndMenu) {
    OpenRoom();
    const QSize atOne = view->size();
    const auto wheel = [this](Qt::KeyboardModifiers modifiers, int delta) {
        const QPointF at = view->CellCentre(view->Grid().Width / 2, view->Grid().Height / 2);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    wheel(Qt::NoModifier, 120);  // scrolls, does not zoom
    EXPECT_EQ(view->Zoom(), 1);
    wheel(Qt::ControlModifier, 120);
    ASSERT_EQ(view->Zoom(), 2);
    EXPECT_EQ(view->size(), atOne * 2);

    // Each scene pixel is a 2 x 2 block of the view, unsmoothed.
    QApplication::processEvents();
    const QRect visible = view->visibleRegion().boundingRect();
    const QImage shown = view->grab(visible).toImage();
    const QImage scene = view->SceneImage();
    for (int y = 0; y + 1 < shown.height(); y += 5) {
        for (int x = 0; x + 1 < shown.width(); x += 5) {
            const QPoint sceneAt((visible.left() + x) / 2, (visible.top() + y) / 2);
            ASSERT_EQ(shown.pixel(x, y), scene.pixel(sceneAt)) << x << "," << y;
        }
    }

    form->RoomPreview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->RoomPreview));
    QTest::keyClick(form->RoomPreview, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 3);
    QTest::keyClick(form->RoomPreview, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 4);
    wheel(Qt::ControlModifier, 120);  // no further than 4x
    EXPECT_EQ(view->Zoom(), 4);
    EXPECT_EQ(view->size(), atOne * 4);
    QTest::keyClick(form->RoomPreview, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->Zoom(), 3);
    preview->mmActualSize->trigger();
    EXPECT_EQ(view->Zoom(), 1);
    EXPECT_EQ(view->size(), atOne);
    preview->mmZoomIn->trigger();
    EXPECT_EQ(view->Zoom(), 2);
    // Clicks find their cells at any zoom.
    Click(5, 5);
    EXPECT_TRUE(view->Grid().IsWall(5, 5));
}

// Below 1x every 2nd or 4th scene pixel of every 2nd or 4th row is shown,
// unsmoothed, and the mouse still finds its cells.
TEST_F(RoomPreviewTest, ZoomsOutToAHalfAndAQuarterBySampling) {
    OpenRoom();
    const QSize atOne = view->size();
    const QImage scene = view->SceneImage();
    for (const int shrink : {2, 4}) {
        SCOPED_TRACE(shrink);
        preview->mmZoomOut->trigger();
        ASSERT_EQ(view->Shrink(), shrink);
        EXPECT_EQ(view->size(), QSize((atOne.width() + shrink - 1) / shrink, (atOne.height() + shrink - 1) / shrink));
        EXPECT_TRUE(preview->StatusText->text().startsWith(QStringLiteral("Zoom 1/%1x.").arg(shrink)));
        QApplication::processEvents();
        const QImage shown = view->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); x += 3)
                ASSERT_EQ(shown.pixel(x, y), scene.pixel(x * shrink, y * shrink)) << x << "," << y;
    }
    preview->mmZoomOut->trigger();  // no lower than 1/4x
    EXPECT_EQ(view->Shrink(), 4);
    Click(5, 5);
    EXPECT_TRUE(view->Grid().IsWall(5, 5));
    EXPECT_EQ(view->CellAt(view->CellCentre(11, 3)), (PlanCell{11, 3}));
}

TEST_F(RoomPreviewTest, OpenPlanReadsTheExportersPlanText) {
    OpenRoom();
    const std::string text = "#####\n#...#\n###.#\n";
    const std::string path = temp.File("plan.txt");
    std::ofstream(path, std::ios::binary) << text;
    planChooser.openAnswers = {QString::fromStdString(path)};
    preview->mmOpenPlan->trigger();
    EXPECT_EQ(planChooser.openShown, 1);
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
    const FloorPlan plan = *engine::ParseFloorPlan(text).Plan;
    EXPECT_EQ(view->Grid(), SandboxGrid(plan));
    EXPECT_EQ(preview->Plan(), plan);
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);

    // Refused as the exporter refuses it, with its message; the plan stays.
    struct Refused {
        const char* name;
        std::string text;  // empty: no such file
    };
    const Refused refused[] = {{"tab.txt", "##\t#\n"}, {"nowalls.txt", "...\n"}, {"gone.txt", ""}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        const std::string bad = temp.File(r.name);
        if (!r.text.empty()) std::ofstream(bad, std::ios::binary) << r.text;
        std::string message;
        try {
            engine::LoadFloorPlan(bad);
        } catch (const RenderError& error) {
            message = error.what();
        }
        ASSERT_FALSE(message.empty());
        boxes.errors.clear();
        planChooser.openAnswers = {QString::fromStdString(bad)};
        preview->mmOpenPlan->trigger();
        EXPECT_EQ(boxes.errors, QStringList{QString::fromStdString(message)});
        EXPECT_EQ(preview->Plan(), plan);
    }
    // Cancelled: nothing changes.
    const qsizetype shown = boxes.log.size();
    preview->mmOpenPlan->trigger();
    EXPECT_EQ(preview->Plan(), plan);
    EXPECT_EQ(boxes.log.size(), shown);
}

TEST_F(RoomPreviewTest, SavePlanWritesWhatTheExporterReadsPostsIncluded) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    Click(5, 5);  // a post
    Click(9, 9);  // a wall of two cells
    Click(10, 9);
    const QString path = QString::fromStdString(temp.File("saved.txt"));
    planChooser.saveAnswers = {path};
    preview->mmSavePlan->trigger();  // no file yet: the chooser asks
    EXPECT_EQ(planChooser.saveShown, 1);
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
    const FloorPlan expected = PlanOfWalls(view->Grid());
    // The post is kept; the cells between are open ground.
    EXPECT_EQ(ReadText(path), "#     \n      \n      \n      \n    ##\n");
    EXPECT_EQ(engine::LoadFloorPlan(path.toStdString()), expected);
    EXPECT_TRUE(boxes.notices.isEmpty()) << boxes.notices.join(QStringLiteral("; ")).toStdString();

    // Read back, the sandbox shows the same walls, the post drawn.
    planChooser.openAnswers = {path};
    preview->mmOpenPlan->trigger();
    EXPECT_EQ(preview->Plan(), expected);
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);

    // Cancelled, nothing is written; into a missing folder, the writer's
    // error and no file, and the room stays the file's.
    const qsizetype said = boxes.log.size();
    preview->mmSavePlanAs->trigger();
    EXPECT_EQ(boxes.log.size(), said);
    const QString missing = QString::fromStdString(temp.File("missing/plan.txt"));
    planChooser.saveAnswers = {missing};
    preview->mmSavePlanAs->trigger();
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].startsWith(QStringLiteral("Cannot create file"))) << boxes.errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(preview->PlanFile(), path);

    // A sandbox without walls has no plan to save, by either item.
    preview->mmClearPlan->trigger();
    const int shown = planChooser.saveShown;
    for (QAction* save : {preview->mmSavePlan, preview->mmSavePlanAs}) {
        boxes.notices.clear();
        save->trigger();
        EXPECT_EQ(boxes.notices, QStringList{QStringLiteral("The plan has no walls to save..!")});
    }
    EXPECT_EQ(planChooser.saveShown, shown);
    EXPECT_EQ(engine::LoadFloorPlan(path.toStdString()), expected);
    preview->mmBuiltInRoom->trigger();
    EXPECT_EQ(preview->Plan(), engine::BuiltInRoom());
}

// Every change of the room is one undo step (a whole drag too) that brings
// the grid back exactly, size included; by the Edit menu and by the keys.
TEST_F(RoomPreviewTest, UndoAndRedoEveryChangeOfTheRoom) {
    OpenRoom();
    EXPECT_EQ(preview->mmEdit->title(), QStringLiteral("&Edit"));
    EXPECT_FALSE(preview->mmUndo->isEnabled());
    EXPECT_FALSE(preview->mmRedo->isEnabled());
    const std::string planPath = temp.File("plan.txt");
    std::ofstream(planPath, std::ios::binary) << "####\n#..#\n####\n";

    std::vector<FloorPlan> grids{view->Grid()};
    const std::vector<std::pair<QString, std::function<void()>>> steps{
        {QStringLiteral("Paint"), [this] { Click(9, 5); }},
        {QStringLiteral("Erase"), [this] { Drag({4, 4}, {4, 8}); }},
        {QStringLiteral("Paint"), [this] { Click(1, 2); }},  // at the edge: the grid grows
        {QStringLiteral("Clear"), [this] { preview->mmClearPlan->trigger(); }},
        {QStringLiteral("Built-in Room"), [this] { preview->mmBuiltInRoom->trigger(); }},
        {QStringLiteral("Open Plan"),
         [this, planPath] {
             planChooser.openAnswers = {QString::fromStdString(planPath)};
             preview->mmOpenPlan->trigger();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_NE(view->Grid(), grids.back()) << name.toStdString();
        grids.push_back(view->Grid());
        EXPECT_EQ(preview->mmUndo->text(), QStringLiteral("&Undo %1\tCtrl+Z").arg(name));
    }
    EXPECT_NE(grids[3].Width, grids[2].Width);
    EXPECT_EQ(preview->UndoStack->count(), int(steps.size()));

    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    for (size_t i = grids.size() - 1; i > 0; --i) {
        if (i % 2 == 0) {
            QTest::keyClick(preview, Qt::Key_Z, Qt::ControlModifier);
        } else {
            preview->mmUndo->trigger();
        }
        ASSERT_EQ(view->Grid(), grids[i - 1]) << i;
    }
    EXPECT_FALSE(preview->mmUndo->isEnabled());
    EXPECT_EQ(preview->mmRedo->text(), QStringLiteral("&Redo Paint\tCtrl+Y"));
    for (size_t i = 1; i < grids.size(); ++i) {
        if (i % 3 == 0) {
            QTest::keyClick(preview, Qt::Key_Y, Qt::ControlModifier);
        } else if (i % 3 == 1) {
            QTest::keyClick(preview, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            preview->mmRedo->trigger();
        }
        ASSERT_EQ(view->Grid(), grids[i]) << i;
    }
    EXPECT_FALSE(preview->mmRedo->isEnabled());
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
}

// The room is kept as it changes, and a new run starts with it: posts,
// size and all; the built-in room when nothing or nothing readable was kept.
TEST_F(RoomPreviewTest, TheRoomIsKeptForTheNextRun) {
    OpenRoom();
    Click(1, 2);   // grows the grid, a post at (4, 4)
    Click(4, 10);  // a post
    const FloorPlan edited = view->Grid();
    ASSERT_EQ(engine::TileAt(edited, 4, 4), kPostTile);
    EXPECT_EQ(ReadText(KeptRoomPath()), engine::FloorPlanText(edited));
    preview->mmUndo->trigger();  // undone is kept too
    const FloorPlan undone = view->Grid();
    EXPECT_EQ(ReadText(KeptRoomPath()), engine::FloorPlanText(undone));

    BuildWindows();
    EXPECT_EQ(form->RoomPreview->View->Grid(), undone);
    EXPECT_FALSE(form->RoomPreview->mmUndo->isEnabled());  // a new run's undo starts empty
    form->RoomPreview->mmClearPlan->trigger();
    BuildWindows();
    EXPECT_EQ(form->RoomPreview->View->Grid(), FloorPlan(kSandboxMinSide, kSandboxMinSide));

    for (const char* unreadable : {"#x#\n", ""}) {
        std::ofstream(KeptRoomPath().toStdString(), std::ios::binary) << unreadable;
        BuildWindows();
        EXPECT_EQ(form->RoomPreview->View->Grid(), SandboxGrid(engine::BuiltInRoom())) << unreadable;
    }
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();

    // A room an earlier version kept (its empty cells '.') comes back with
    // those cells open ground, not floor; once a room is kept in the new
    // file, that one is read.
    QFile::remove(KeptRoomPath());
    std::ofstream(EarlierKeptRoomPath().toStdString(), std::ios::binary) << "......\n.##...\n......\n";
    BuildWindows();
    FloorPlan earlier(6, 3);
    earlier.SetWall(1, 1, true);
    earlier.SetWall(2, 1, true);
    EXPECT_EQ(form->RoomPreview->View->Grid(), earlier);
    std::ofstream(KeptRoomPath().toStdString(), std::ios::binary) << "...\n.#.\n";
    BuildWindows();
    EXPECT_EQ(form->RoomPreview->View->Grid().KindAt(0, 0), engine::PlanCellKind::Floor);
    QFile::remove(EarlierKeptRoomPath());

    // Where it cannot be written, the user hears it once, not on every step.
    const QString folder = QFileInfo(KeptRoomPath()).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    std::ofstream(folder.toStdString()) << "a file where the folder goes";
    form->RoomPreview->mmClearPlan->trigger();
    form->RoomPreview->mmBuiltInRoom->trigger();
    EXPECT_EQ(boxes.errors.size(), 1);
    ASSERT_TRUE(QFile::remove(folder));
    form->RoomPreview->mmClearPlan->trigger();
    EXPECT_EQ(ReadText(KeptRoomPath()), engine::FloorPlanText(form->RoomPreview->View->Grid()));
    EXPECT_EQ(boxes.errors.size(), 1);
}

// A room opened from a file is that file's: the title names it, with a '*'
// while it differs from the file; Save Plan writes it there without asking.
TEST_F(RoomPreviewTest, TheTitleNamesThePlanFileAndMarksUnsavedChanges) {
    OpenRoom();
    const std::string path = temp.File("hall.txt");
    std::ofstream(path, std::ios::binary) << "####\n#..#\n####\n";
    planChooser.openAnswers = {QString::fromStdString(path)};
    preview->mmOpenPlan->trigger();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("hall.txt - Room Preview"));
    Drag({6, 9}, {9, 9});  // a row below
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("hall.txt* - Room Preview"));
    preview->mmUndo->trigger();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("hall.txt - Room Preview"));
    preview->mmRedo->trigger();

    preview->mmSavePlan->trigger();
    EXPECT_EQ(planChooser.saveShown, 0);
    EXPECT_EQ(ReadText(QString::fromStdString(path)), "####\n#..#\n####\n####\n");
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("hall.txt - Room Preview"));

    const QString other = QString::fromStdString(temp.File("other.txt"));
    Click(5, 9);
    planChooser.saveAnswers = {other};
    preview->mmSavePlanAs->trigger();
    EXPECT_EQ(planChooser.saveShown, 1);
    EXPECT_EQ(engine::LoadFloorPlan(other.toStdString()), preview->Plan());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("other.txt - Room Preview"));
    EXPECT_EQ(ReadText(QString::fromStdString(path)), "####\n#..#\n####\n####\n");
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
}

// The cell under the pointer is outlined in the colour of what a click
// there does, and only while the pointer is over the view.
TEST_F(RoomPreviewTest, TheCellUnderThePointerShowsWhatAClickWouldDo) {
    OpenRoom();
    const FloorColours colours;
    EXPECT_TRUE(view->hasMouseTracking());
    const auto shownAt = [this](int x, int y) {
        QApplication::processEvents();
        // The left tip of the cell's diamond, where the outline runs.
        return view->grab().toImage().pixel(view->CellCentre(x, y) - QPoint(30, 0));
    };
    const QRgb plain = shownAt(5, 5);
    struct Case {
        PlanCell cell;
        QRgb colour;
    };
    const Case cases[] = {{{5, 5}, colours.AimAdd}, {{4, 4}, colours.AimRemove}, {{1, 1}, colours.AimAdd}};
    for (const Case& c : cases) {
        QTest::mouseMove(view, At(c.cell.X, c.cell.Y));
        ASSERT_EQ(view->Aim(), c.cell);
        EXPECT_EQ(shownAt(c.cell.X, c.cell.Y), c.colour) << c.cell.X << "," << c.cell.Y;
    }
    // Past the edge a click would add a wall (and grow the grid).
    QTest::mouseMove(view, At(-1, 5));
    EXPECT_EQ(view->Aim(), (PlanCell{-1, 5}));
    EXPECT_TRUE(view->AimAdds());

    // What a click does changes with the click, and with its undoing.
    QTest::mouseMove(view, At(5, 5));
    Click(5, 5);
    EXPECT_EQ(view->Aim(), (PlanCell{5, 5}));
    EXPECT_EQ(shownAt(5, 5), colours.AimRemove);
    preview->mmUndo->trigger();
    EXPECT_EQ(shownAt(5, 5), colours.AimAdd);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(view->Aim());
    EXPECT_EQ(shownAt(5, 5), plain);
    EXPECT_EQ(view->Grid(), SandboxGrid(engine::BuiltInRoom()));  // moves edit nothing
}

// Painting at or past the edge grows the grid so that the new walls keep
// the margin around them, with the room staying where it is in the window;
// never past the largest plan.
TEST_F(RoomPreviewTest, PaintingAtTheEdgeGrowsTheGridUpToTheLargestPlan) {
    OpenRoom();
    const FloorPlan builtIn = view->Grid();
    QScrollArea* box = preview->RoomScrollBox;
    const auto onScreen = [this, box](int x, int y) { return view->mapTo(box->viewport(), view->CellCentre(x, y)); };
    Click(2, 6);  // in the margin: two columns more on the left
    EXPECT_EQ(view->Grid(), (Grown(builtIn, Growth{builtIn.Width + 2, builtIn.Height, {2, 0}}) | PlanCell{4, 6}));
    preview->mmUndo->trigger();
    EXPECT_EQ(view->Grid(), builtIn);

    // A drag from the edge to past it: one step, the room kept in place.
    preview->mmClearPlan->trigger();
    const FloorPlan empty = view->Grid();
    QTest::mousePress(view, Qt::LeftButton, {}, At(4, 6));
    const QPoint cornerAt = onScreen(4, 4);
    const QPoint past = view->CellCentre(-1, 6);
    QTest::mouseMove(view, past);
    QTest::mouseRelease(view, Qt::LeftButton, {}, past);
    const int shift = kSandboxMargin + 1;  // cell -1 is cell 4 now
    FloorPlan expected = Grown(empty, Growth{empty.Width + shift, empty.Height, {shift, 0}});
    for (int x = 4; x <= 4 + shift; ++x) expected.SetWall(x, 6, true);
    EXPECT_EQ(view->Grid(), expected);
    EXPECT_EQ(onScreen(4 + shift, 4), cornerAt);
    preview->mmUndo->trigger();
    EXPECT_EQ(view->Grid(), empty);

    // A grid at the largest width grows no wider; what lies past it is not painted.
    const std::string path = temp.File("wide.txt");
    std::ofstream(path, std::ios::binary) << std::string(size_t(engine::kMaxPlanSide - 2), '#') << "\n";
    planChooser.openAnswers = {QString::fromStdString(path)};
    preview->mmOpenPlan->trigger();
    const FloorPlan widest = view->Grid();
    ASSERT_EQ(widest.Width, engine::kMaxPlanSide);
    QTest::mousePress(view, Qt::LeftButton, {}, At(0, 5));
    QTest::mouseMove(view, view->CellCentre(-2, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->CellCentre(-2, 5));
    EXPECT_EQ(view->Grid(), (widest | PlanCell{0, 5}));
}

// Shift + drag lays the four walls of a rectangle, redrawn as the drag
// goes, as one undo step; it always adds walls.
TEST_F(RoomPreviewTest, ShiftDragLaysARectangle) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    Click(7, 7);  // a wall inside the rectangle stays
    const FloorPlan before = view->Grid();
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, At(5, 5));
    QTest::mouseMove(view, view->CellCentre(11, 11));  // on the way: a larger one
    QTest::mouseMove(view, view->CellCentre(9, 8));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, view->CellCentre(9, 8));
    FloorPlan expected = before;
    for (int x = 5; x <= 9; ++x) {
        expected.SetWall(x, 5, true);
        expected.SetWall(x, 8, true);
    }
    for (int y = 5; y <= 8; ++y) {
        expected.SetWall(5, y, true);
        expected.SetWall(9, y, true);
    }
    EXPECT_EQ(view->Grid(), expected);
    EXPECT_EQ(preview->mmUndo->text(), QStringLiteral("&Undo Rectangle\tCtrl+Z"));
    EXPECT_GT(ExpectSceneShowsTheRoom(), 1000);
    preview->mmUndo->trigger();
    EXPECT_EQ(view->Grid(), before);
}

// The status line fits the window at its first size, whatever it says.
TEST_F(RoomPreviewTest, TheStatusLineFitsTheWindow) {
    OpenRoom();
    preview->mmClearPlan->trigger();
    for (int i = 0; i < 6; ++i) Click(4 + 2 * (i % 4), 4 + 2 * (i / 4) * 3);  // posts
    const auto expectFits = [this] {
        QApplication::processEvents();
        const QLabel* status = preview->StatusText;
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width())
            << status->text().toStdString();
    };
    for (int step = 0; step < RoomView::kZoomSteps; ++step) {
        preview->SetZoomStep(step, QPoint());
        expectFits();
    }
    preview->mmClearPlan->trigger();
    expectFits();
}

}  // namespace
}  // namespace tesmoral::testkit
