// The room sandbox: the "Room Preview" window from the main window, its
// picture of the current tiles, editing with the mouse, zoom, and plans
// read and written as the exporter's floor-plan text.
#include <fstream>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "room/room_floor.h"
#include "room/room_preview.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "engine/room_compositor.h"
#include "render/render_error.h"
#include "tests/app/window_fixture.h"
#include "engine/plan_file.h"

namespace tesmoral::testkit {
namespace {

using engine::FloorPlan;
using engine::PlanCell;

constexpr QRgb kMarker = 0xFFE0301C;  // the fill of a lone wall's marker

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
    int ExpectSceneShowsTheRoom() {
        const engine::RoomPicture room = engine::ComposeRoom(CaptureTileSet(form->renderer), view->Grid());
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

TEST_F(RoomPreviewTest, ClickAddsOrRemovesAWallAndALoneWallIsMarked) {
    OpenRoom();
    ASSERT_FALSE(view->Grid().IsWall(1, 1));
    Click(1, 1);
    EXPECT_TRUE(view->Grid().IsWall(1, 1));
    EXPECT_EQ(view->LoneWalls(), (std::vector<PlanCell>{{1, 1}}));
    EXPECT_EQ(view->SceneImage().pixel(view->CellCentre(1, 1)), kMarker);
    EXPECT_EQ(preview->Plan(), engine::BuiltInRoom());  // a lone wall has no tile
    EXPECT_EQ(preview->LoneWallCount(), 1);

    // Its neighbour joins it into a wall: both get tiles, the marker goes.
    Click(2, 1);
    EXPECT_TRUE(view->LoneWalls().empty());
    EXPECT_NE(view->SceneImage().pixel(view->CellCentre(1, 1)), kMarker);
    EXPECT_EQ(ExpectSceneShowsTheRoom() > 0, true);
    EXPECT_EQ(preview->Plan().Width, 12);  // the built-in room's nine cells, and the new wall's
    EXPECT_TRUE(preview->Plan().IsWall(0, 0));

    // A second click takes the wall away again.
    Click(2, 1);
    EXPECT_FALSE(view->Grid().IsWall(2, 1));
    EXPECT_EQ(view->LoneWalls(), (std::vector<PlanCell>{{1, 1}}));
    Click(1, 1);
    EXPECT_EQ(view->Grid(), SandboxGrid(engine::BuiltInRoom()));
    // Outside the grid a click does nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(view->Grid(), SandboxGrid(engine::BuiltInRoom()));
}

TEST_F(RoomPreviewTest, DragPaintsOrErasesARunAsItsFirstCellDecides) {
    OpenRoom();
    // Straight along a row of cells, in one jump of the mouse.
    Drag({2, 2}, {2, 7});
    for (int y = 2; y <= 7; ++y) EXPECT_TRUE(view->Grid().IsWall(2, y)) << y;
    EXPECT_TRUE(view->LoneWalls().empty());
    // Started on a wall, the drag erases, whatever it crosses.
    Drag({2, 4}, {2, 5});
    for (int y = 2; y <= 7; ++y) EXPECT_EQ(view->Grid().IsWall(2, y), y < 4 || y > 5) << y;
    // Slanting, the run still joins cell to cell.
    Drag({13, 1}, {15, 3});
    int added = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 13; x < 17; ++x) added += view->Grid().IsWall(x, y) ? 1 : 0;
    EXPECT_EQ(added, 5);
    EXPECT_TRUE(view->LoneWalls().empty());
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
    preview->mmZoomOut->trigger();  // no lower than 1x
    EXPECT_EQ(view->Zoom(), 1);
    preview->mmZoomIn->trigger();
    EXPECT_EQ(view->Zoom(), 2);
    // Clicks find their cells at any zoom.
    Click(1, 1);
    EXPECT_TRUE(view->Grid().IsWall(1, 1));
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
    const Refused refused[] = {{"lone.txt", "#.##\n"}, {"tab.txt", "##\t#\n"}, {"nowalls.txt", "...\n"}, {"gone.txt", ""}};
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

TEST_F(RoomPreviewTest, SavePlanWritesWhatTheExporterReadsWithoutLoneWalls) {
    OpenRoom();
    Click(1, 1);   // lone
    Click(14, 1);  // a wall of two cells
    Click(15, 1);
    const QString path = QString::fromStdString(temp.File("saved.txt"));
    planChooser.saveAnswers = {path};
    preview->mmSavePlan->trigger();
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
    const FloorPlan expected = PlanOfWalls(view->Grid());
    EXPECT_EQ(ReadText(path), engine::FloorPlanText(expected));
    EXPECT_EQ(engine::LoadFloorPlan(path.toStdString()), expected);
    EXPECT_FALSE(expected.IsWall(1 - 4, 1 - 4));  // in range only through the lone cell, which is left out
    EXPECT_EQ(boxes.notices, QStringList{QStringLiteral("Lone walls have no tile and were left out of the plan..!")});

    // Read back, the sandbox shows the same walls.
    planChooser.openAnswers = {path};
    preview->mmOpenPlan->trigger();
    EXPECT_EQ(preview->Plan(), expected);
    EXPECT_TRUE(view->LoneWalls().empty());

    // Cancelled, nothing is written; into a missing folder, the writer's error and no file.
    const qsizetype said = boxes.log.size();
    preview->mmSavePlan->trigger();
    EXPECT_EQ(boxes.log.size(), said);
    const QString missing = QString::fromStdString(temp.File("missing/plan.txt"));
    planChooser.saveAnswers = {missing};
    preview->mmSavePlan->trigger();
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].startsWith(QStringLiteral("Cannot create file"))) << boxes.errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A sandbox without walls has no plan to save.
    preview->mmClearPlan->trigger();
    Click(3, 3);  // lone
    const int shown = planChooser.saveShown;
    preview->mmSavePlan->trigger();
    EXPECT_EQ(planChooser.saveShown, shown);
    EXPECT_EQ(boxes.notices.last(), QStringLiteral("The plan has no walls to save..!"));
    preview->mmBuiltInRoom->trigger();
    EXPECT_EQ(preview->Plan(), engine::BuiltInRoom());
}

}  // namespace
}  // namespace tesmoral::testkit
