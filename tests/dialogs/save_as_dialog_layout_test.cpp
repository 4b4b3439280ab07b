// The save dialog with the fonts at hand: lists below their group titles,
// every tile line in view, and the current folder named under the folder list.
#include <filesystem>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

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

// Where the style draws a group box's title, in the box's coordinates.
QRect TitleRect(const QGroupBox& group) {
    // The style works out the title's place from this option, so it must carry what the box itself
    // would paint with: initFrom brings the rectangle, state and font metrics, but the title text
    // and alignment have to be added by hand.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
}

// Shows the dialog opened on a folder out/ that holds one subfolder, tiles. Members are built in
// declaration order, so boxes_ must stay above dialog_, which is constructed with it.
class SaveAsDialogLayoutTest : public testing::Test {
protected:
    SaveAsDialogLayoutTest() {
        // Cleaned to forward slashes and no doubled separators, so the tests can compare it as
        // plain text with the folder the dialog reports.
        base_ = QDir::cleanPath(QString::fromStdString((temp_.Path() / "out").string()));
        fs::create_directories(temp_.Path() / "out" / "tiles");
        dialog_.OpenFolder(base_);
        dialog_.show();
    }

    FolderList& Folders() { return *dialog_.DirectoryListBox1; }
    // Finds a line by its exact text; -1 means there is none, which the tests rule out before
    // using the row.
    int FolderRow(const QString& text) {
        for (int i = 0; i < Folders().count(); ++i) {
            if (Folders().item(i)->text() == text) return i;
        }
        return -1;
    }
    // In viewport coordinates, so clicks have to be sent to the viewport and not to the list.
    QPoint CentreOf(int row) { return Folders().visualItemRect(Folders().item(row)).center(); }

    TempDir temp_;
    QString base_;
    ScriptedMessageBoxes boxes_;
    TSaveAsDialog dialog_{boxes_};
};

TEST_F(SaveAsDialogLayoutTest, ListsStandInsideTheirGroupsBelowTheTitles) {
    const struct {
        QGroupBox* group;
        QWidget* content;
    } parts[] = {
        {dialog_.GroupBox1, dialog_.DirectoryListBox1},
        {dialog_.GroupBox1, dialog_.DirectoryLabel1},
        {dialog_.GroupBox2, dialog_.CheckListBox1},
    };
    for (const auto& part : parts) {
        const QString name = part.content->metaObject()->className();
        // geometry() and y() count from the parent widget, so the comparisons below mean something
        // only once the group is known to be the parent.
        ASSERT_EQ(part.content->parentWidget(), part.group) << name.toStdString();
        EXPECT_TRUE(part.group->contentsRect().contains(part.content->geometry()))
            << name.toStdString() << " lies outside its group's contents";
        EXPECT_GT(part.content->y(), TitleRect(*part.group).bottom()) << name.toStdString() << " covers the title";
    }
    // bottom() is the last row of pixels inside a rectangle, so a greater y means the two share no
    // row.
    EXPECT_GT(dialog_.DirectoryLabel1->y(), dialog_.DirectoryListBox1->geometry().bottom());
    // The groups and the buttons do not overlap each other.
    EXPECT_FALSE(dialog_.GroupBox1->geometry().intersects(dialog_.GroupBox2->geometry()));
    EXPECT_GT(dialog_.OKBtn->y(), dialog_.GroupBox2->geometry().bottom());
    // A dialog 233 high has rows 0 to 232, hence the minus one.
    EXPECT_LE(dialog_.OKBtn->geometry().bottom(), dialog_.height() - 1);
}

TEST_F(SaveAsDialogLayoutTest, EveryTileLineIsInViewAndTallEnoughForItsFont) {
    QListWidget& list = *dialog_.CheckListBox1;
    const QRect view = list.viewport()->rect();
    const int fontHeight = QFontMetrics(list.font()).height();
    for (int i = 0; i < TSaveAsDialog::kItemCount; ++i) {
        const QRect line = list.visualItemRect(list.item(i));
        EXPECT_TRUE(view.contains(line)) << "line " << i << " is not wholly in view";
        EXPECT_GE(line.height(), fontHeight) << i;
    }
    // A scroll range that ends at 0 means there is nothing below the view to scroll to.
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 0) << "the check list has to scroll";
}

TEST_F(SaveAsDialogLayoutTest, FolderListShowsWholeLines) {
    const int line = Folders().visualItemRect(Folders().item(0)).height();
    EXPECT_GE(line, Folders().fontMetrics().height());
    // No remainder means no line is cut at the bottom edge: lines of 16 in a viewport of 48 leave
    // 0 and give the three lines asked for next.
    EXPECT_EQ(Folders().viewport()->height() % line, 0);
    EXPECT_GE(Folders().viewport()->height() / line, 3);
}

TEST_F(SaveAsDialogLayoutTest, LabelNamesTheCurrentFolderAndFollowsItNotTheHighlight) {
    QLabel& label = *dialog_.DirectoryLabel1;
    EXPECT_EQ(label.text(), QStringLiteral("Save to: ") + base_);
    EXPECT_EQ(label.toolTip(), base_);

    // A single click highlights "tiles" but leaves the destination as it was.
    const int row = FolderRow(QStringLiteral("tiles"));
    ASSERT_GE(row, 0);
    QTest::mouseClick(Folders().viewport(), Qt::LeftButton, {}, CentreOf(row));
    // Proves that the click reached the line; otherwise an unchanged label would say nothing.
    ASSERT_EQ(Folders().currentRow(), row);
    EXPECT_EQ(label.text(), QStringLiteral("Save to: ") + base_);

    // A double click opens it: the label follows.
    QTest::mouseDClick(Folders().viewport(), Qt::LeftButton, {}, CentreOf(row));
    ASSERT_EQ(dialog_.CurrentFolder(), base_ + QStringLiteral("/tiles"));
    EXPECT_EQ(label.text(), QStringLiteral("Save to: ") + base_ + QStringLiteral("/tiles"));

    // So does a folder opened by the program.
    dialog_.OpenFolder(base_);
    EXPECT_EQ(label.text(), QStringLiteral("Save to: ") + base_);
}

TEST_F(SaveAsDialogLayoutTest, LongPathIsShortenedInTheMiddleAndWhollyInTheTooltip) {
    fs::path deep = temp_.Path() / "out";
    // Each name has 27 characters, so with separators the eight add 224 to the path, more than the
    // label is expected to show whole.
    for (int i = 0; i < 8; ++i) deep /= "a-rather-long-folder-name-" + std::to_string(i);
    fs::create_directories(deep);
    const QString path = QString::fromStdString(deep.string());
    dialog_.OpenFolder(path);

    QLabel& label = *dialog_.DirectoryLabel1;
    EXPECT_EQ(label.toolTip(), path);
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("Save to: ")));
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(label.text().contains(QChar(0x2026))) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("name-7"))) << "the folder's own name stays in view";
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
}

TEST_F(SaveAsDialogLayoutTest, CurrentFolderLineIsBoldAndTheHighlightedOneIsNot) {
    const int current = FolderRow(QStringLiteral("out"));
    const int other = FolderRow(QStringLiteral("tiles"));
    ASSERT_GE(current, 0);
    ASSERT_GE(other, 0);
    // The highlight is put on a line other than the current folder's, so bold type that followed
    // the highlight would fail both checks.
    Folders().setCurrentRow(other);
    EXPECT_TRUE(Folders().item(current)->font().bold());
    EXPECT_FALSE(Folders().item(other)->font().bold());
}

}  // namespace
}  // namespace tesmoral
