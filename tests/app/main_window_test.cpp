// The main window as it is built: controls, menus, action list, start state.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/preview_strip.h"
#include "app/taction.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

using MainWindowTest = WindowTest;

// Each box is x, y, width and height relative to the control's own parent, so WallHeight at {8,
// 24} is counted from the corner of its panel and not of the window. The outer boxes have to fill
// the client area exactly: AdjustmentPanel ends at 284 + 169 = 453 across and 28 + 198 = 226 down,
// the size the next test expects.
TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    Start();
    struct Box {
        const char* name;
        QRect box;
    };
    const Box boxesOfControls[] = {
        {"SpeedButtonPanel", {0, 0, 453, 26}},    {"sbOpenFile", {2, 2, 23, 22}},
        {"sbSaveFile", {27, 2, 23, 22}},          {"Bevel1", {52, 5, 4, 17}},
        {"ScrollBox1", {0, 28, 281, 198}},        {"imgJunctionSet", {8, 8, 3200, 170}},
        {"AdjustmentPanel", {284, 28, 169, 198}}, {"WallHeightLabel", {80, 8, 25, 13}},
        {"WallHeight", {8, 24, 153, 16}},         {"WallThicknessLabel", {98, 48, 25, 13}},
        {"WallThickness", {8, 64, 153, 16}},      {"WallShadowLabel", {100, 88, 25, 13}},
        {"WallShadow", {8, 104, 153, 16}},        {"ReSetDefaultsButton", {47, 133, 75, 25}},
    };
    for (const Box& expected : boxesOfControls) {
        // The lookup goes by object name through all nested children, so renaming a control's
        // objectName fails here even if its member keeps its name. The assert stops the test
        // before a null control is used.
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(expected.name));
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->geometry(), expected.box) << expected.name;
    }
    // For the captions only the position and text are pinned, so their size may vary with the
    // font.
    EXPECT_EQ(form->Label1->pos(), QPoint(8, 8));
    EXPECT_EQ(form->Label2->pos(), QPoint(8, 48));
    EXPECT_EQ(form->Label3->pos(), QPoint(8, 88));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Wall Height  ="));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Wall Thickness  ="));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("Shadow Length  ="));
    EXPECT_EQ(form->ReSetDefaultsButton->text(), QStringLiteral("Defaults"));
}

TEST_F(MainWindowTest, WindowHasAFixedClientAreaBelowTheMenuAndNoMaximizeBox) {
    Start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesmoral"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(453, 226));
    EXPECT_EQ(form->centralWidget()->y(), form->menuBar()->height());
    // The menu bar's height depends on style and font, so it is read from the bar and added to the
    // fixed 226 instead of being written as a number.
    EXPECT_EQ(form->size(), QSize(453, 226 + form->menuBar()->height()));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, ScrollBarsStartAtTheirStartPositions) {
    Start();
    struct Bar {
        QScrollBar* bar;
        int min, max, largeChange, position;
        QLabel* label;
        const char* text;
    };
    // The label's text is listed apart from the bar's position because the two need not agree at
    // the start: the shadow bar stands at 34 under a label that reads 32.
    const Bar bars[] = {
        {form->WallHeight, 16, 132, 10, 16, form->WallHeightLabel, "16"},
        {form->WallThickness, 1, 16, 2, 1, form->WallThicknessLabel, "1"},
        {form->WallShadow, 32, 132, 10, 34, form->WallShadowLabel, "32"},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(b.bar->minimum(), b.min);
        EXPECT_EQ(b.bar->maximum(), b.max);
        EXPECT_EQ(b.bar->singleStep(), 1);
        EXPECT_EQ(b.bar->pageStep(), b.largeChange);
        EXPECT_EQ(b.bar->value(), b.position);
        EXPECT_EQ(b.label->text(), QString::fromLatin1(b.text));
    }
    // Building the window ran no handler.
    EXPECT_TRUE(trace.empty());
    // The height bar already stands at 16 while the renderer still holds 0, which shows that
    // setting the start positions did not pass them on.
    EXPECT_EQ(form->renderer.WallHeightValue(), 0);
}

TEST_F(MainWindowTest, MenuTreeHasItsCaptionsOrderAndStartStates) {
    Start();
    // The count is asserted before the entries are indexed, since a shorter menu would make top[3]
    // read past the end of the list.
    const QList<QAction*> top = form->MainMenu1->actions();
    // File, Options and Help, with the added View menu before Help.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("&Options"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&View"));
    EXPECT_EQ(top[3]->text(), QStringLiteral("&Help"));
    EXPECT_TRUE(top[0]->isEnabled());
    EXPECT_FALSE(top[1]->isEnabled());
    EXPECT_TRUE(top[3]->isEnabled());

    // Flattens a menu to its captions with "-" for a separator, so that one comparison checks
    // wording, order and grouping together. An item added, moved or dropped in one of the menus
    // compared below has to be changed in its list too.
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* item : menu->actions()) list << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return list;
    };
    EXPECT_EQ(captions(form->mmFile),
              (QStringList{"&Open...", "&Save...", "&Export...", "-", "&Close", "-", "E&xit"}));
    EXPECT_EQ(form->N1->objectName(), QStringLiteral("N1"));
    EXPECT_EQ(form->N2->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(captions(form->mmOptions), (QStringList{"&Shadow Type", "&Texture Style"}));
    EXPECT_EQ(captions(form->mmShadowType), (QStringList{"&No Shadows", "Adjacent &Walls", "Stand &Alone"}));
    EXPECT_EQ(captions(form->mmTextureStyle), (QStringList{"&Extruded", "&Wrap Around"}));
    EXPECT_EQ(captions(form->mmHelp), (QStringList{"&About..."}));

    EXPECT_TRUE(form->mmOpen->isEnabled());
    EXPECT_FALSE(form->mmSave->isEnabled());
    EXPECT_FALSE(form->mmClose->isEnabled());
    EXPECT_TRUE(form->mmExit->isEnabled());
    // One shadow type and one texture style are ticked from the start, before the Options menu
    // that holds them is enabled.
    EXPECT_FALSE(form->mmNoShadows->isChecked());
    EXPECT_FALSE(form->mmAdjacentWalls->isChecked());
    EXPECT_TRUE(form->mmStandAlone->isChecked());
    EXPECT_TRUE(form->mmExtruded->isChecked());
    EXPECT_FALSE(form->mmWrapAround->isChecked());
    EXPECT_FALSE(form->mmWrapAround->isEnabled());
    // The search is recursive, so an action with a shortcut added at any depth below the form
    // fails here. The "&" letters in the captions are mnemonics and do not count as shortcuts.
    for (QAction* item : form->findChildren<QAction*>()) EXPECT_TRUE(item->shortcut().isEmpty()) << item->objectName().toStdString();
}

TEST_F(MainWindowTest, ActionListHoldsEveryCommandAndStepInOrder) {
    Start();
    // The captioned flag tells whether the action's text equals its name, as with "AddTee1"; where
    // it is false the text must be empty, as with "OpenFile".
    struct Expected {
        const char* name;
        const char* category;
        const char* hint;
        bool enabled;
        bool captioned;
    };
    const Expected expected[] = {
        {"OpenFile", "Menu", "Open an image file", true, false},
        {"CloseFile", "Menu", "", false, false},
        {"ExitApplication", "Menu", "", true, false},
        {"ApplyDefaultSettings", "", "", true, false},
        {"ClearAllCanvas", "", "", true, true},
        {"CreateWallSet", "", "", true, true},
        {"SaveFinalImage", "", "", true, true},
        {"DrawFullRFWall", "", "", true, false},
        {"DrawFullLFWall", "", "", true, false},
        {"AddRFWall", "", "", true, true},
        {"AddLFWall", "", "", true, true},
        {"AddTee1", "", "", true, true},
        {"AddTee2", "", "", true, true},
        {"AddTee3", "", "", true, true},
        {"AddTee4", "", "", true, true},
        {"AddXJunction", "", "", true, true},
        {"AddCorner1", "", "", true, true},
        {"AddCorner2", "", "", true, true},
        {"AddCorner3", "", "", true, true},
        {"AddCorner4", "", "", true, true},
        {"AddHalfWall1", "", "", true, true},
        {"AddHalfWall2", "", "", true, true},
        {"AddHalfWall3", "", "", true, true},
        {"AddHalfWall4", "", "", true, true},
        {"AddShadows", "", "", true, true},
        {"AddFillerShadows", "", "", true, true},
        {"SaveSelection", "Menu", "Select images and folder to save to", false, false},
    };
    // Qt keeps children in the order they were added, so this compares the order in which the
    // actions were given to the list. A new action must be entered in the table at the same place.
    const QObjectList actions = form->ActionList1->children();
    ASSERT_EQ(actions.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The cast gives null for a child of another class, so the list may hold nothing but
        // TAction objects.
        auto* action = qobject_cast<TAction*>(actions[qsizetype(i)]);
        ASSERT_NE(action, nullptr);
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(e.name));
        EXPECT_EQ(action->Category(), QString::fromLatin1(e.category));
        EXPECT_EQ(action->Hint(), QString::fromLatin1(e.hint));
        EXPECT_EQ(action->isEnabled(), e.enabled);
        EXPECT_EQ(action->text(), e.captioned ? QString::fromLatin1(e.name) : QString());
    }
}

TEST_F(MainWindowTest, SpeedButtonsShowTheHintsAndFollowTheirActions) {
    Start();
    EXPECT_EQ(form->sbOpenFile->toolTip(), QStringLiteral("Open an image file"));
    EXPECT_EQ(form->sbSaveFile->toolTip(), QStringLiteral("Select images and folder to save to"));
    EXPECT_TRUE(form->sbOpenFile->autoRaise());
    EXPECT_FALSE(form->sbOpenFile->icon().isNull());
    EXPECT_FALSE(form->sbSaveFile->icon().isNull());
    EXPECT_TRUE(form->sbOpenFile->isEnabled());
    EXPECT_FALSE(form->sbSaveFile->isEnabled());

    // The save button is greyed exactly when "&Save..." is.
    form->SaveSelection->setEnabled(true);
    EXPECT_TRUE(form->sbSaveFile->isEnabled());
    EXPECT_TRUE(form->mmSave->isEnabled());
    form->SaveSelection->setEnabled(false);
    EXPECT_FALSE(form->sbSaveFile->isEnabled());
    EXPECT_FALSE(form->mmSave->isEnabled());

    // Clicking the open button runs the open command.
    form->sbOpenFile->click();
    EXPECT_EQ(chooser.shown, 1);
}

TEST_F(MainWindowTest, StartStateLeavesOnlyOpenExitAndAboutUsable) {
    Start();
    EXPECT_FALSE(form->AdjustmentPanel->isEnabled());
    EXPECT_FALSE(form->ReSetDefaultsButton->isEnabled());
    EXPECT_FALSE(form->WallHeight->isEnabled());  // the disabled panel takes no input
    // isEnabled() is false because a parent is disabled, while isEnabledTo() leaves the panel
    // itself out of account. Together they show that the bar was not disabled on its own, so
    // enabling the panel is enough to make it usable.
    EXPECT_TRUE(form->WallHeight->isEnabledTo(form->AdjustmentPanel));
    // The strip's left margin of 8 plus its width of 3200 gives 3208, so the scroll box can reach
    // the strip's right end.
    EXPECT_EQ(form->ScrollBox1->widget()->width(), 8 + 3200);
    EXPECT_EQ(form->focusWidget(), form->ScrollBox1);

    // A disabled action ignores every request, from its item, its button or a handler.
    form->mmSave->trigger();
    form->sbSaveFile->click();
    form->SaveSelection->Execute();
    form->mmClose->trigger();
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_TRUE(boxes.log.isEmpty());
    EXPECT_TRUE(trace.empty());

    // The strip is blank white.
    const Surface& strip = form->renderer.imgJunctionSet;
    // Samples a coarse grid to stay quick, and asserts so that the first pixel that is not white
    // ends the test instead of reporting thousands.
    for (int y = 0; y < strip.Height(); y += 13)
        for (int x = 0; x < strip.Width(); x += 7) ASSERT_EQ(strip.Pixel(x, y), kWhite);
}

TEST_F(MainWindowTest, TabOrderRunsFromTheScrollBoxThroughThePanel) {
    Start();
    std::vector<QWidget*> order;
    const std::vector<QWidget*> focusable = {form->ScrollBox1, form->WallHeight, form->WallThickness,
                                             form->WallShadow, form->ReSetDefaultsButton};
    QWidget* w = form->ScrollBox1;
    // The focus chain is a ring through the window's widgets, including those that take no focus,
    // so the walk ends when it is back at the scroll box and keeps only the listed controls. The
    // check comes after the step because the walk starts on the widget that ends it.
    do {
        if (std::find(focusable.begin(), focusable.end(), w) != focusable.end()) order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != form->ScrollBox1);
    // Comparing whole lists catches a missing control as well as a wrong order, since a control
    // outside the ring leaves the list shorter.
    EXPECT_EQ(order, focusable);
    for (QWidget* control : focusable) EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(form->sbOpenFile->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindowTest, AboutItemShowsTheAboutBoxAndChangesNothing) {
    Start();
    // The script must be queued before the item is triggered, so that it is there to answer the
    // box when it is shown.
    runner.scripts.push_back([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    form->mmAbout->trigger();
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], about.get());
    // These are the values the workflow has right after Start(), so the box has left it alone.
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
}

TEST_F(MainWindowTest, FirstActivationInitialisesTheWorkflowOnce) {
    // The save dialog's list shows another folder before the window appears.
    const QString elsewhere = Folder("elsewhere");
    // Done before Start() so that the later check on CurrentFolder() means something: the dialog
    // has to be moved back from this folder by the initialisation.
    saveAs->OpenFolder(elsewhere);
    // CanProceed() goes from 0 here to 1 after Start(), which marks the first activation as the
    // moment of initialisation.
    EXPECT_EQ(form->Workflow.CanProceed(), 0);
    Start();
    EXPECT_EQ(form->Workflow.StartDir(), QDir::currentPath());
    EXPECT_EQ(form->Workflow.SaveFolder(), form->Workflow.StartDir());
    EXPECT_EQ(saveAs->CurrentFolder(), form->Workflow.SaveFolder());
    EXPECT_EQ(form->Workflow.SavingSet(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);

    // Later activations (after another window, after a box) change nothing.
    form->Workflow.MarkChanged();
    // OK in the save dialog takes its folder; refusing the overwrite
    // question then writes nothing.
    runner.scripts.push_back(SaveTo({0}, elsewhere));
    boxes.answers = {Answer::No};
    form->SaveSelectionExecute();
    ASSERT_EQ(form->Workflow.SaveFolder(), elsewhere);
    // A fatal failure inside a helper only returns from that helper, so the macro is needed to end
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(SwitchAwayAndBack());
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->Workflow.SaveFolder(), elsewhere);
}

TEST_F(MainWindowTest, PreviewStripPaintsTheStripSurface) {
    Start();
    OpenTexture();
    // The grab starts at the widget's own corner, so x and y mean the same pixel in the image and
    // in the strip.
    const QImage shown = form->imgJunctionSet->grab(QRect(0, 0, 200, 170)).toImage();
    const Surface& strip = form->renderer.imgJunctionSet;
    int inked = 0;
    // Every third pixel both ways gives 57 rows of 67 samples, 3819 in all.
    for (int y = 0; y < 170; y += 3) {
        for (int x = 0; x < 200; x += 3) {
            // QImage::pixel() carries alpha in its top byte, which the mask removes before the
            // colours are compared.
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, strip.Pixel(x, y)) << x << "," << y;
            if (HasInk(strip.CellAt(x, y))) ++inked;
        }
    }
    EXPECT_GT(inked, 0);  // the first tile is there, not a white strip
}

}  // namespace
}  // namespace tesmoral::testkit
