// The three scroll bars, the Defaults button and the Options menu.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include "app/preview_strip.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

using SettingsPanelTest = WindowTest;

// Clicks the right arrow of a horizontal scroll bar, wherever the style puts it.
void ClickRightArrow(QScrollBar* bar) {
    // QScrollBar's own initStyleOption is protected, so the option is filled in by hand. The style
    // works out the arrow's place from these values, so they have to match the bar.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    // A style without this arrow gives an empty rectangle and nothing to click. ASSERT returns
    // from this helper alone; the calling test runs on to its own checks.
    ASSERT_FALSE(arrow.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

TEST_F(SettingsPanelTest, FirstOpenAppliesTheDefaultsWithFourRenders) {
    Start();
    OpenTexture();
    // One render per bar that moves (each sees the mirrors set so far), one by the open.
    const std::vector<PassSettings> expected = {{64, 0, 0}, {64, 3, 0}, {64, 3, 32}, {64, 3, 32}};
    // Each entry is height, thickness and shadow length. The zeros are what the earlier passes
    // used before the later bars had moved; the fourth pass repeats the third because by then no
    // bar is left to move.
    EXPECT_EQ(passes, expected);
    EXPECT_EQ(form->WallHeightLabel->text(), QStringLiteral("64"));
    EXPECT_EQ(form->WallThicknessLabel->text(), QStringLiteral("3"));
    EXPECT_EQ(form->WallShadowLabel->text(), QStringLiteral("32"));
    EXPECT_EQ(form->WallShadow->value(), 32);
    EXPECT_EQ(form->renderer.TileSpacing(), 10);
    EXPECT_TRUE(form->mmStandAlone->isChecked());
    EXPECT_EQ(form->renderer.Shadows(), ShadowType::StandAlone);
    EXPECT_EQ(form->renderer.WallHeightPosition(), 64);
    EXPECT_EQ(form->renderer.WallThicknessPosition(), 3);
}

TEST_F(SettingsPanelTest, ShadowTypeSurvivesCloseAndReopenWhileTheBarsReturnToTheDefaults) {
    Start();
    OpenTexture();
    form->mmAdjacentWalls->trigger();
    form->WallHeight->setValue(100);
    form->WallShadow->setValue(70);
    // The close asks about the unsaved changes, and No lets it go ahead without saving.
    boxes.answers = {Answer::No};
    form->mmClose->trigger();
    EXPECT_EQ(form->WallHeight->value(), 100);  // a close leaves the bars alone
    passes.clear();
    OpenTexture();
    EXPECT_EQ(form->WallHeight->value(), 64);
    EXPECT_EQ(form->WallThickness->value(), 3);
    EXPECT_EQ(form->WallShadow->value(), 32);
    // Thickness was still at 3, so setting its default raised no change: 100 to 64 and 70 to 32
    // give two renders, and the open gives the third.
    EXPECT_EQ(Renders(), 3);  // height and shadow moved, plus the open's own
    EXPECT_TRUE(form->mmAdjacentWalls->isChecked());
    EXPECT_FALSE(form->mmStandAlone->isChecked());
    EXPECT_EQ(form->renderer.Shadows(), ShadowType::AdjacentWalls);
}

TEST_F(SettingsPanelTest, ChangeHandlerMarksCopiesLabelsAndRenders) {
    Start();
    OpenTexture();
    trace.clear();
    form->WallHeight->setValue(100);  // a programmatic move raises the change event only
    EXPECT_EQ(trace, (std::vector<std::string>{"WallHeightChange", "CreateWallSet"}));
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->renderer.WallHeightValue(), 100);
    EXPECT_EQ(form->renderer.ConvertedDisplayHeight, 100);
    EXPECT_EQ(form->WallHeightLabel->text(), QStringLiteral("100"));
    EXPECT_EQ(form->renderer.TileHeight(), 100 + 3 + 15);

    // QScrollBar raises no value change when the value stays the same, so the count remains at the
    // one render of the first move.
    form->WallHeight->setValue(100);  // the same value again does nothing
    EXPECT_EQ(Count("CreateWallSet"), 1);

    // Away and back still counts as a change.
    form->Workflow.MarkUnchanged();
    // 32 to 50 and back to 32 ends where it began, yet each move runs the handler, which sets the
    // flag without comparing with the start.
    form->WallShadow->setValue(50);
    form->WallShadow->setValue(32);
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->renderer.ShadowLengthValue(), 32);
    EXPECT_EQ(form->WallShadowLabel->text(), QStringLiteral("32"));
}

TEST_F(SettingsPanelTest, ScrollEventComesFirstAndShowsTheOldState) {
    Start();
    OpenTexture();
    form->WallHeight->setFocus();
    QStringList labelsAtScroll;
    // Takes over the hook to read the label at the moment of the scroll event. It still has to
    // append to trace, since the order check below reads that.
    form->Trace = [&](const char* handler) {
        trace.emplace_back(handler);
        if (std::string(handler) == "WallHeightScroll") labelsAtScroll << form->WallHeightLabel->text();
    };
    const int paintsBefore = form->imgJunctionSet->PaintCount();
    trace.clear();
    // A real click is needed here, as setValue would skip the scroll event. The scroll handler
    // still finds 64 on the label; the change handler then brings it to 65 and renders.
    ClickRightArrow(form->WallHeight);
    EXPECT_EQ(trace, (std::vector<std::string>{"WallHeightScroll", "WallHeightChange", "CreateWallSet"}));
    EXPECT_EQ(labelsAtScroll, (QStringList{"64"}));
    EXPECT_GT(form->imgJunctionSet->PaintCount(), paintsBefore);  // the strip was repainted at once
    EXPECT_EQ(form->WallHeight->value(), 65);
    EXPECT_EQ(form->WallHeightLabel->text(), QStringLiteral("65"));
}

TEST_F(SettingsPanelTest, ArrowAtTheMaximumOnlyRepaints) {
    Start();
    OpenTexture();
    // Puts the bar at its right end. This move marks a change and renders, so the flag is reset,
    // the paint count taken and the trace cleared only after it; the click then has no value left
    // to change.
    form->WallHeight->setValue(132);
    form->Workflow.MarkUnchanged();
    const int paintsBefore = form->imgJunctionSet->PaintCount();
    trace.clear();
    ClickRightArrow(form->WallHeight);
    EXPECT_EQ(trace, (std::vector<std::string>{"WallHeightScroll"}));
    EXPECT_GT(form->imgJunctionSet->PaintCount(), paintsBefore);
    EXPECT_EQ(form->WallHeight->value(), 132);
    EXPECT_EQ(form->Workflow.Modified(), 0);
}

TEST_F(SettingsPanelTest, KeysAndPagesStepTheBarsByTheirChanges) {
    Start();
    OpenTexture();
    form->WallThickness->setFocus();
    // Six keys follow, taking the thickness from 3 through 5, 4, 5, 6 and 4 to 16. Each one moves
    // the bar, so scroll and change events both count 6 at the end.
    trace.clear();
    QTest::keyClick(form->WallThickness, Qt::Key_PageDown);  // large change 2, towards the right
    EXPECT_EQ(form->WallThickness->value(), 5);
    QTest::keyClick(form->WallThickness, Qt::Key_Left);
    EXPECT_EQ(form->WallThickness->value(), 4);
    QTest::keyClick(form->WallThickness, Qt::Key_Right);
    QTest::keyClick(form->WallThickness, Qt::Key_Right);
    EXPECT_EQ(form->WallThickness->value(), 6);
    QTest::keyClick(form->WallThickness, Qt::Key_PageUp);
    EXPECT_EQ(form->WallThickness->value(), 4);
    QTest::keyClick(form->WallThickness, Qt::Key_End);
    EXPECT_EQ(form->WallThickness->value(), 16);
    EXPECT_EQ(form->renderer.WallThicknessValue(), 16);
    EXPECT_EQ(form->WallThicknessLabel->text(), QStringLiteral("16"));
    EXPECT_EQ(Count("WallThicknessScroll"), 6);
    EXPECT_EQ(Count("WallThicknessChange"), 6);
}

TEST_F(SettingsPanelTest, DraggingTheThumbRendersOncePerPositionAndEndsUpToDate) {
    Start();
    OpenTexture();
    passes.clear();
    trace.clear();
    QScrollBar* bar = form->WallHeight;
    // With the slider held down, each setSliderPosition counts as a step of a drag. The bar
    // tracks, so its value and the render follow at once instead of waiting for the release.
    bar->setSliderDown(true);
    for (int position = 65; position <= 132; ++position) bar->setSliderPosition(position);
    bar->setSliderDown(false);  // the end of the drag
    // 65 to 132 is 68 positions and so 68 renders. The release adds one scroll event, making 69,
    // but moves nothing and renders nothing more, which is why the trace ends with a scroll.
    EXPECT_EQ(Renders(), 132 - 64);
    EXPECT_EQ(Count("WallHeightScroll"), 132 - 64 + 1);
    EXPECT_EQ(trace.back(), "WallHeightScroll");
    EXPECT_EQ(bar->value(), 132);
    EXPECT_EQ(form->renderer.WallHeightValue(), 132);
    EXPECT_EQ(form->WallHeightLabel->text(), QStringLiteral("132"));
}

TEST_F(SettingsPanelTest, DefaultsAtTheDefaultsDoNothing) {
    Start();
    OpenTexture();
    passes.clear();
    // The open has left the bars at 64, 3 and 32, so setting these values again raises no change
    // event, and neither a render nor a mark follows.
    form->ReSetDefaultsButton->click();
    EXPECT_EQ(Renders(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 0);
}

TEST_F(SettingsPanelTest, DefaultsMoveOnlyTheBarsThatAreElsewhere) {
    Start();
    OpenTexture();
    form->WallThickness->setValue(9);
    form->Workflow.MarkUnchanged();
    passes.clear();
    trace.clear();
    form->ReSetDefaultsButton->click();
    EXPECT_EQ(trace, (std::vector<std::string>{"WallThicknessChange", "CreateWallSet"}));
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->WallThickness->value(), 3);
    EXPECT_EQ(form->WallThicknessLabel->text(), QStringLiteral("3"));
    EXPECT_EQ(passes, (std::vector<PassSettings>{{64, 3, 32}}));
}

TEST_F(SettingsPanelTest, DefaultsUnderNoShadowsLeaveTheShadowBarAlone) {
    Start();
    OpenTexture();
    form->WallShadow->setValue(80);
    form->WallHeight->setValue(90);
    form->mmNoShadows->trigger();
    passes.clear();
    form->ReSetDefaultsButton->click();
    EXPECT_EQ(form->WallHeight->value(), 64);
    EXPECT_EQ(form->WallShadow->value(), 80);
    EXPECT_FALSE(form->WallShadow->isEnabled());
    EXPECT_EQ(form->renderer.ShadowLengthValue(), 0);
    // One pass, from the height going from 90 to 64; thickness was at 3 already. The shadow length
    // in it is 0, although the bar still stands at 80.
    EXPECT_EQ(passes, (std::vector<PassSettings>{{64, 3, 0}}));
}

TEST_F(SettingsPanelTest, NoShadowsGreysTheShadowBarAndStandAloneRestoresItsLength) {
    Start();
    OpenTexture();
    form->WallShadow->setValue(80);
    form->Workflow.MarkUnchanged();
    passes.clear();

    // The bar keeps 80 while the renderer works with 0: the choice overrides the length without
    // overwriting it, which is how mmStandAlone can bring 80 back below.
    form->mmNoShadows->trigger();
    EXPECT_TRUE(form->mmNoShadows->isChecked());
    EXPECT_FALSE(form->mmAdjacentWalls->isChecked());
    EXPECT_FALSE(form->mmStandAlone->isChecked());
    EXPECT_FALSE(form->WallShadow->isEnabled());
    EXPECT_FALSE(form->WallShadowLabel->isEnabled());
    EXPECT_FALSE(form->Label3->isEnabled());
    EXPECT_EQ(form->WallShadowLabel->text(), QStringLiteral("80"));
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->renderer.Shadows(), ShadowType::NoShadows);
    EXPECT_EQ(form->renderer.TileWidth(), 2 * 3 + 0 + 35);

    form->mmStandAlone->trigger();
    EXPECT_TRUE(form->mmStandAlone->isChecked());
    EXPECT_FALSE(form->mmNoShadows->isChecked());
    EXPECT_TRUE(form->WallShadow->isEnabled());
    EXPECT_TRUE(form->WallShadowLabel->isEnabled());
    EXPECT_TRUE(form->Label3->isEnabled());
    EXPECT_EQ(form->renderer.Shadows(), ShadowType::StandAlone);
    EXPECT_EQ(passes, (std::vector<PassSettings>{{64, 3, 0}, {64, 3, 80}}));
}

TEST_F(SettingsPanelTest, NoShadowsSurvivesCloseAndReopen) {
    Start();
    OpenTexture();
    form->mmNoShadows->trigger();
    boxes.answers = {Answer::No};
    form->mmClose->trigger();
    passes.clear();
    OpenTexture();
    EXPECT_FALSE(form->WallShadow->isEnabled());
    EXPECT_TRUE(form->WallHeight->isEnabled());
    EXPECT_EQ(form->WallShadow->value(), 32);  // the first open had set it, the defaults left it
    // The reopen's last pass uses length 0 although the bar reads 32, so the shadow type still
    // decides after a close.
    EXPECT_EQ(passes.back(), (PassSettings{64, 3, 0}));
}

TEST_F(SettingsPanelTest, ChoosingTheCheckedItemRendersAgainAndMarksTheChange) {
    Start();
    OpenTexture();
    passes.clear();
    // This item has been checked since the open, yet choosing it again is not filtered out: the
    // command renders and marks a change all the same.
    form->mmStandAlone->trigger();
    EXPECT_TRUE(form->mmStandAlone->isChecked());
    EXPECT_EQ(Renders(), 1);
    EXPECT_EQ(form->Workflow.Modified(), 1);

    form->Workflow.MarkUnchanged();
    form->mmExtruded->trigger();
    EXPECT_TRUE(form->mmExtruded->isChecked());
    EXPECT_FALSE(form->mmWrapAround->isChecked());
    EXPECT_EQ(Renders(), 2);
    EXPECT_EQ(form->Workflow.Modified(), 1);

    // In Qt, trigger() on a disabled action does nothing, so the count stays at 2 and the item
    // stays unchecked.
    form->mmWrapAround->trigger();  // disabled for the whole run
    EXPECT_FALSE(form->mmWrapAround->isChecked());
    EXPECT_EQ(Renders(), 2);
}

}  // namespace
}  // namespace tesmoral::testkit
