// The room editor in the real window on an X screen (Xvfb), driven by real
// input from the X server (xdotool: pointer moves, clicks and keys go through
// the server to the window that has them, as a user's do): the pointer marks
// a cell, a click changes the room, Ctrl+Z brings back the screen pixel for
// pixel, Ctrl+Shift+Z does the click again, and after File > Exit a new start
// shows the same room.
#include <optional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest/QTest>

#include "room/room_floor.h"
#include "room/room_preview.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

// Runs xdotool with arguments; false (and a failure that says why) when it
// cannot be run or fails.
bool XDoTool(const QStringList& arguments) {
    const int status = QProcess::execute(QStringLiteral("xdotool"), arguments);
    if (status == -2) ADD_FAILURE() << "xdotool not found: run scripts/install-deps";
    if (status != 0) ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString() << " gave " << status;
    return status == 0;
}

// Where two screen pictures differ: how many pixels, and the rectangle around them.
std::string Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    QRect around;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                around |= QRect(x, y, 1, 1);
            }
    return std::to_string(count) + " pixels differ, within " + std::to_string(around.x()) + "," +
           std::to_string(around.y()) + " " + std::to_string(around.width()) + "x" + std::to_string(around.height());
}

class RoomEditorScreenTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server (xvfb-run)";
        WindowTest::SetUp();
    }

    // Shows the window with a texture open and the room window beside it, in
    // front and with the keyboard.
    void OpenRoom() {
        form->show();
        form->activateWindow();  // there is no window manager to do it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The workflow starts at the first activation, which may come after
        // the exposure; an open before it does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        OpenTexture();
        form->sbRoomPreview->click();
        preview = form->RoomPreview;
        view = preview->View;
        preview->move(0, 0);  // clear of the main window, which is centred
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        preview->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    }

    // The room window as the X server shows it.
    QImage Screen() {
        QApplication::processEvents();
        QTest::qWait(150);  // let the server take the last paint
        return preview->screen()->grabWindow(preview->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The screen point of a cell's centre, scrolled into sight.
    QPoint OnScreen(engine::PlanCell cell) {
        const QPoint point = view->CellCentre(cell.X, cell.Y);
        preview->RoomScrollBox->ensureVisible(point.x(), point.y(), 80, 80);
        QApplication::processEvents();
        return view->mapToGlobal(point);
    }

    TRoomPreview* preview = nullptr;
    RoomView* view = nullptr;
};

TEST_F(RoomEditorScreenTest, ClickUndoRedoAndTheRoomKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    ASSERT_EQ(preview->devicePixelRatio(), 1.0) << "screen pixels are compared one to one";
    // An empty cell of the built-in room far enough from the grid's edge
    // that a wall there does not grow the grid.
    const engine::FloorPlan& grid = view->Grid();
    std::optional<engine::PlanCell> empty;
    for (int y = kSandboxMargin + 1; y < grid.Height - kSandboxMargin - 1 && !empty; ++y)
        for (int x = kSandboxMargin + 1; x < grid.Width - kSandboxMargin - 1 && !empty; ++x)
            if (!grid.IsWall(x, y)) empty = engine::PlanCell{x, y};
    ASSERT_TRUE(empty.has_value());
    const engine::PlanCell cell = *empty;
    const engine::FloorPlan before = view->Grid();

    // The pointer over the view marks the cell, in the colour of an added wall.
    const QPoint at = OnScreen(cell);
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Aim() == std::optional<engine::PlanCell>(cell); }, 3000));
    EXPECT_TRUE(view->AimAdds());
    const QImage aimed = Screen();
    const auto outlined = [&](const QImage& screen, QRgb colour) {
        // The screen pixels of the cell's diamond and a little around it.
        const QPoint centre = at - preview->mapToGlobal(QPoint(0, 0));
        int count = 0;
        for (int y = centre.y() - 20; y <= centre.y() + 20; ++y)
            for (int x = centre.x() - 36; x <= centre.x() + 36; ++x) count += screen.pixel(x, y) == colour ? 1 : 0;
        return count;
    };
    EXPECT_GT(outlined(aimed, FloorColours{}.AimAdd), 32);

    // A click adds the wall.
    ASSERT_TRUE(XDoTool({"click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Grid().IsWall(cell.X, cell.Y); }, 3000));
    const engine::FloorPlan after = view->Grid();
    ASSERT_EQ(after.Width, before.Width);  // the same grid, one wall more
    const QImage clicked = Screen();
    EXPECT_NE(clicked, aimed);
    EXPECT_GT(outlined(clicked, FloorColours{}.AimRemove), 32);  // a click there now removes it

    // Ctrl+Z: the room and the screen as they were, pixel for pixel.
    ASSERT_TRUE(XDoTool({"key", "ctrl+z"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Grid() == before; }, 3000));
    const QImage undone = Screen();
    EXPECT_EQ(undone, aimed) << Differences(undone, aimed);

    // Ctrl+Shift+Z: the click again.
    ASSERT_TRUE(XDoTool({"key", "ctrl+shift+z"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Grid() == after; }, 3000));
    const QImage redone = Screen();
    EXPECT_EQ(redone, clicked) << Differences(redone, clicked);
    const QImage scene = view->SceneImage();

    // File > Exit, and a new start shows the same room.
    form->mmExit->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 3000));
    BuildWindows();
    ASSERT_NO_FATAL_FAILURE(OpenRoom());
    EXPECT_EQ(view->Grid(), after);
    EXPECT_EQ(view->SceneImage(), scene);
}

}  // namespace
}  // namespace tesmoral::testkit
