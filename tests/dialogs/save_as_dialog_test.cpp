/*
 * Drives the save dialog with clicks, keys and direct calls, and checks its layout, its ticks, its
 * OK button and the folder it hands back. Each test starts from a shown dialog opened on a
 * temporary folder with one subfolder. Three pieces of state are kept apart throughout: the
 * highlighted line, the current folder, and the chosen folder, which stays empty until the dialog
 * is accepted. Ticks changed by the user or by the two select buttons update OK, while ticks set
 * through SetTicked leave it alone until the change event is run.
 */
#include <algorithm>
#include <filesystem>

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/folder_list.h"
#include "dialogs/save_as_dialog.h"
#include "tests/dialogs/scripted_message_boxes.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;
using testkit::ScriptedMessageBoxes;
using testkit::TempDir;

// Members are built from the top down, so boxes_ has to stay above dialog_, which is constructed
// with it. The constructor body runs after that and creates the folders before the dialog opens
// them.
class SaveAsDialogTest : public testing::Test {
protected:
    SaveAsDialogTest() {
        base_ = QDir::cleanPath(QString::fromStdString((temp_.Path() / "out").string()));
        fs::create_directories(temp_.Path() / "out" / "tiles");
        dialog_.OpenFolder(base_);
        dialog_.show();
    }

    QListWidget* List() { return dialog_.CheckListBox1; }
    QRect LineRect(int row) { return List()->visualItemRect(List()->item(row)); }

    // Where the list's check box of a line is drawn.
    QPoint CheckBoxOf(int row) {
        // The style computes the check box's place from these fields; without HasCheckIndicator it
        // would leave no room for one, and the text and font take part in the item's layout.
        QStyleOptionViewItem option;
        option.initFrom(List()->viewport());
        option.rect = LineRect(row);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = List()->item(row)->text();
        option.font = List()->font();
        option.fontMetrics = QFontMetrics(option.font);
        return List()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, List()).center();
    }
    // Space toggles the current item, so the line is made current first. The tick then changes
    // through the list's own key handling, as it does for a user.
    void ToggleWithSpace(int row) {
        List()->setCurrentRow(row);
        QTest::keyClick(List(), Qt::Key_Space);
    }
    int FolderRow(const QString& text) {
        for (int i = 0; i < dialog_.DirectoryListBox1->count(); ++i) {
            if (dialog_.DirectoryListBox1->item(i)->text() == text) return i;
        }
        return -1;
    }
    int TickCount() {
        int n = 0;
        for (bool t : dialog_.Ticks()) n += t ? 1 : 0;
        return n;
    }

    TempDir temp_;
    QString base_;
    ScriptedMessageBoxes boxes_;
    TSaveAsDialog dialog_{boxes_};
};

TEST_F(SaveAsDialogTest, IsBuiltWithItsCaptionsSizesAndStartState) {
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Save Selected Images"));
    // The width and the columns are the layout's; the heights follow the
    // fonts at hand (at least the layout's), so the rows stand lower.
    EXPECT_EQ(dialog_.width(), 407);
    EXPECT_GE(dialog_.height(), 233);
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog_.minimumSize(), dialog_.maximumSize());
    // The mask holds both the minimise and the maximise bit, so either one being set would fail.
    EXPECT_FALSE(dialog_.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(dialog_.GroupBox1->title(), QStringLiteral("  Save To Folder  "));
    EXPECT_EQ(dialog_.GroupBox2->title(), QStringLiteral("  Select Images  "));
    const QRect group1 = dialog_.GroupBox1->geometry();
    const QRect group2 = dialog_.GroupBox2->geometry();
    EXPECT_EQ(group1.topLeft(), QPoint(8, 8));
    EXPECT_EQ(group1.width(), 393);
    EXPECT_GE(group1.height(), 81);
    EXPECT_EQ(group2.x(), 8);
    EXPECT_GE(group2.y(), 96);
    EXPECT_GT(group2.y(), group1.bottom());
    EXPECT_EQ(group2.width(), 393);
    EXPECT_GE(group2.height(), 81);
    for (QWidget* list : {static_cast<QWidget*>(dialog_.DirectoryListBox1), static_cast<QWidget*>(List())}) {
        EXPECT_EQ(list->x(), 16);
        EXPECT_GE(list->y(), 16);
        EXPECT_EQ(list->width(), 361);
        EXPECT_GE(list->height(), 57);
    }
    const int buttonTop = dialog_.OKBtn->y();
    EXPECT_GE(buttonTop, 192);
    EXPECT_GT(buttonTop, group2.bottom());
    // The 41 pixels from the button tops to the dialog's lower edge stay fixed: 25 of button and
    // 16 below it, however far the fonts push the row down.
    EXPECT_EQ(dialog_.height() - buttonTop, 233 - 192);
    const struct {
        QPushButton* button;
        const char* caption;
        QRect box;
    } buttons[] = {
        {dialog_.SelectBtn, "Select All", QRect(8, buttonTop, 75, 25)},
        {dialog_.DeselectBtn, "Deselect All", QRect(88, buttonTop, 75, 25)},
        {dialog_.OKBtn, "OK", QRect(247, buttonTop, 75, 25)},
        {dialog_.CancelBtn, "Cancel", QRect(327, buttonTop, 75, 25)},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(b.button->geometry(), b.box) << b.caption;
        // Compares two truths, so OK has to be the default button and the other three must not be.
        EXPECT_EQ(b.button->isDefault(), b.button == dialog_.OKBtn) << b.caption;
    }
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());
    EXPECT_EQ(TickCount(), 0);
    // Lines of 13 and 16 pixels, or taller where the fonts need it.
    EXPECT_EQ(LineRect(1).height(), std::max({13, QFontMetrics(List()->font()).height(),
                                              List()->style()->pixelMetric(QStyle::PM_IndicatorHeight)}));
    EXPECT_EQ(dialog_.DirectoryListBox1->visualItemRect(dialog_.DirectoryListBox1->item(0)).height(),
              std::max({16, dialog_.DirectoryListBox1->fontMetrics().height(),
                        dialog_.DirectoryListBox1->iconSize().height()}));
}

TEST_F(SaveAsDialogTest, ListsTheFifteenTilesWithTheirFileNames) {
    const char* expected[] = {
        "Right Facing Wall - (junct01.bmp)", "Left Facing Wall  - (junct02.bmp)", "Tee Junction #1   - (junct03.bmp)",
        "Tee Junction #2   - (junct04.bmp)", "Tee Junction #3   - (junct05.bmp)", "Tee Junction #4   - (junct06.bmp)",
        "X Junction        - (junct07.bmp)", "Corner #1         - (junct08.bmp)", "Corner #2         - (junct09.bmp)",
        "Corner #3         - (junct10.bmp)", "Corner #4         - (junct11.bmp)", "Half Wall #1      - (junct12.bmp)",
        "Half Wall #2      - (junct13.bmp)", "Half Wall #3      - (junct14.bmp)", "Half Wall #4      - (junct15.bmp)",
    };
    // Stops here on a wrong count, since the loop would otherwise ask for items that do not exist.
    ASSERT_EQ(List()->count(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(List()->item(i)->text(), QString::fromLatin1(expected[i])) << i;
        EXPECT_TRUE(List()->item(i)->flags() & Qt::ItemIsUserCheckable) << i;
        // With the tristate flag a toggle could stop at a half-ticked state; these boxes have to
        // be either on or off.
        EXPECT_FALSE(List()->item(i)->flags() & Qt::ItemIsUserTristate) << i;
    }
}

TEST_F(SaveAsDialogTest, SelectAllAndDeselectAllSetTicksAndOk) {
    dialog_.SelectBtn->click();
    EXPECT_EQ(TickCount(), 15);
    EXPECT_TRUE(dialog_.OKBtn->isEnabled());
    dialog_.DeselectBtn->click();
    EXPECT_EQ(TickCount(), 0);
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());
}

TEST_F(SaveAsDialogTest, UserTogglesRaiseTheChangeEvent) {
    ToggleWithSpace(4);
    EXPECT_TRUE(dialog_.IsTicked(4));
    EXPECT_TRUE(dialog_.OKBtn->isEnabled());

    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CheckBoxOf(9));
    EXPECT_TRUE(dialog_.IsTicked(9));

    // Unticking by hand: OK stays while one tick is left, greys with the last.
    ToggleWithSpace(4);
    EXPECT_FALSE(dialog_.IsTicked(4));
    EXPECT_TRUE(dialog_.OKBtn->isEnabled());
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CheckBoxOf(9));
    EXPECT_FALSE(dialog_.IsTicked(9));
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());
}

TEST_F(SaveAsDialogTest, ClickOnTheTextOnlySelectsTheLine) {
    const QRect line = LineRect(6);
    // Twenty pixels in from the right end, away from the check box at the start of the line.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, QPoint(line.right() - 20, line.center().y()));
    EXPECT_EQ(List()->currentRow(), 6);
    EXPECT_EQ(TickCount(), 0);
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());
}

TEST_F(SaveAsDialogTest, UntickingTheLastTickByHandAfterSelectAllGreysOk) {
    dialog_.SelectBtn->click();
    for (int i = 0; i < 15; ++i) {
        // Every line but the eighth is unticked, so fourteen toggles leave one tick and OK must
        // stay enabled all the way.
        if (i != 7) ToggleWithSpace(i);
        EXPECT_TRUE(dialog_.OKBtn->isEnabled()) << i;
    }
    EXPECT_EQ(TickCount(), 1);
    ToggleWithSpace(7);
    EXPECT_EQ(TickCount(), 0);
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());
}

TEST_F(SaveAsDialogTest, TicksSetByTheProgramRaiseNoEvent) {
    dialog_.SetTicked(3, true);
    EXPECT_TRUE(dialog_.IsTicked(3));
    EXPECT_FALSE(dialog_.OKBtn->isEnabled());  // no change event ran
    dialog_.SelectBtn->click();
    dialog_.SetTicked(3, false);
    // Clearing a tick that is already clear changes nothing; fourteen others remain, so OK stays
    // enabled.
    dialog_.SetTicked(3, false);
    EXPECT_TRUE(dialog_.OKBtn->isEnabled());
    // The change event itself checks all fifteen items.
    dialog_.DeselectBtn->click();
    // The last line is used because a scan that stopped short of fifteen would miss it.
    dialog_.SetTicked(14, true);
    dialog_.CheckListBox1ClickCheck();
    EXPECT_TRUE(dialog_.OKBtn->isEnabled());
}

TEST_F(SaveAsDialogTest, OkStoresTheCurrentFolderNotTheHighlightedLine) {
    const int row = FolderRow(QStringLiteral("tiles"));
    ASSERT_GE(row, 0);
    const QPoint centre = dialog_.DirectoryListBox1->visualItemRect(dialog_.DirectoryListBox1->item(row)).center();
    QTest::mouseClick(dialog_.DirectoryListBox1->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(dialog_.DirectoryListBox1->currentRow(), row);
    // OK is greyed until something is ticked, and click() on a disabled button does nothing.
    dialog_.SelectBtn->click();
    dialog_.OKBtn->click();
    EXPECT_EQ(dialog_.ChosenFolder(), base_);
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
}

TEST_F(SaveAsDialogTest, EnterOnTheFolderListOpensWhileOkIsGreyed) {
    // Only moves the highlight; the current folder stays base_ until Enter opens the line.
    dialog_.DirectoryListBox1->setCurrentRow(FolderRow(QStringLiteral("tiles")));
    QTest::keyClick(dialog_.DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(dialog_.CurrentFolder(), base_ + QStringLiteral("/tiles"));
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(dialog_.ChosenFolder(), QString());  // nothing chosen
}

TEST_F(SaveAsDialogTest, EnterPressesOkWheneverOkIsEnabled) {
    dialog_.SelectBtn->click();
    // The line above the current folder is its parent. Had Enter opened it, the chosen folder
    // would be the parent instead of base_.
    const int parentRow = FolderRow(QStringLiteral("out")) - 1;
    dialog_.DirectoryListBox1->setCurrentRow(parentRow);
    QTest::keyClick(dialog_.DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.ChosenFolder(), base_);  // the list did not move to the highlighted line

    // From the other controls as well.
    for (QWidget* from : {static_cast<QWidget*>(dialog_.CheckListBox1), static_cast<QWidget*>(dialog_.SelectBtn),
                          static_cast<QWidget*>(dialog_.CancelBtn)}) {
        // The earlier acceptance is still stored as the result, so it is reset to make the check
        // below depend on this key press.
        dialog_.setResult(QDialog::Rejected);
        dialog_.show();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(dialog_.result(), QDialog::Accepted) << from->metaObject()->className();
        EXPECT_FALSE(dialog_.isVisible());
    }
}

TEST_F(SaveAsDialogTest, EnterDoesNothingWhileOkIsGreyedOutsideTheFolderList) {
    QTest::keyClick(dialog_.CheckListBox1, Qt::Key_Return);
    // Enter on a focused push button could press it; the tick count of 0 below shows that Select
    // All did not run.
    QTest::keyClick(dialog_.SelectBtn, Qt::Key_Return);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(TickCount(), 0);
    EXPECT_EQ(dialog_.ChosenFolder(), QString());  // nothing chosen
}

TEST_F(SaveAsDialogTest, EscapeAndCancelCloseWithoutStoringTheFolder) {
    dialog_.SelectBtn->click();
    // Changes the current folder before leaving, to show that leaving does not copy it into the
    // chosen one.
    dialog_.OpenFolder(base_ + QStringLiteral("/tiles"));
    QTest::keyClick(&dialog_, Qt::Key_Escape);
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_.isVisible());
    dialog_.show();
    dialog_.CancelBtn->click();
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.ChosenFolder(), QString());  // nothing chosen
}

TEST_F(SaveAsDialogTest, KeepsTicksFolderAndOkBetweenShowings) {
    // exec() shows the dialog itself, so the state is set up while it is hidden.
    dialog_.hide();
    ToggleWithSpace(2);
    ToggleWithSpace(14);
    dialog_.OpenFolder(base_ + QStringLiteral("/tiles"));

    // Queued before exec(), which blocks until the dialog closes; the timer fires once its event
    // loop runs.
    QTimer::singleShot(0, &dialog_, [this] { dialog_.OKBtn->click(); });
    EXPECT_EQ(dialog_.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog_.ChosenFolder(), base_ + QStringLiteral("/tiles"));

    std::array<bool, 15> ticksShown{};
    QString folderShown;
    bool okShown = false;
    // The state is copied during the second showing, and reject() then ends it; without that call
    // exec() would not return.
    QTimer::singleShot(0, &dialog_, [&] {
        ticksShown = dialog_.Ticks();
        folderShown = dialog_.CurrentFolder();
        okShown = dialog_.OKBtn->isEnabled();
        dialog_.reject();
    });
    EXPECT_EQ(dialog_.exec(), QDialog::Rejected);
    std::array<bool, 15> expected{};
    expected[2] = expected[14] = true;
    EXPECT_EQ(ticksShown, expected);
    EXPECT_EQ(folderShown, base_ + QStringLiteral("/tiles"));
    EXPECT_TRUE(okShown);
}

TEST_F(SaveAsDialogTest, TabOrderRunsFromOkToTheCheckList) {
    dialog_.SelectBtn->click();  // OK takes focus only while enabled
    const QList<QWidget*> order = {dialog_.OKBtn, dialog_.CancelBtn, dialog_.SelectBtn, dialog_.DeselectBtn,
                                   dialog_.DirectoryListBox1, dialog_.CheckListBox1};
    for (int i = 0; i < order.size(); ++i) {
        // The focus chain can also hold widgets not listed here, such as group boxes and
        // viewports, so those are skipped until a listed one turns up.
        QWidget* next = order[i]->nextInFocusChain();
        while (next != nullptr && !order.contains(next)) next = next->nextInFocusChain();
        // The modulo closes the ring: after index 5, the check list, comes index 0, OK.
        EXPECT_EQ(next, order[(i + 1) % order.size()]) << i;
    }
}

}  // namespace
}  // namespace tesmoral
