/*
 * Drives a real FolderList over a small folder tree on disk and checks which lines it shows, which
 * folder is current and what it reports when a folder cannot be opened. The fixture builds the
 * tree, shows the list and opens "base", so its tests start with that folder current. Input goes
 * to the widget as mouse and key events, and errors are collected by the scripted boxes, so no
 * real box blocks a test. Rows are looked up by text or counted from the end, because the number
 * of chain lines depends on where the temporary folder lies.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/folder_list.h"
#include "dialogs/line_delegate.h"
#include "tests/dialogs/scripted_message_boxes.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;
using testkit::ScriptedMessageBoxes;
using testkit::TempDir;

// A folder "base" with the subfolders b, A, c and a2, a hidden folder and a
// file, inside a fresh temporary folder.
class FolderListTest : public testing::Test {
protected:
    FolderListTest() {
        // Cleaned so that it can be compared directly with the paths the list gives back.
        base_ = QDir::cleanPath(QString::fromStdString((temp_.Path() / "base").string()));
        for (const char* name : {"b", "A", "c", "a2", ".hidden"}) fs::create_directories(temp_.Path() / "base" / name);
        std::ofstream(temp_.Path() / "base" / "file.txt") << "not a folder";
        list_.resize(361, 57);
        list_.show();
        // EXPECT_ and not ASSERT_, because gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(list_.OpenFolder(base_));
    }

    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < list_.count(); ++i) texts.push_back(list_.item(i)->text());
        return texts;
    }
    // The first row with this text, or -1. The chain comes first, so a temporary path with a part
    // of the same name would be found before the subfolder.
    int RowOf(const QString& text) const {
        for (int i = 0; i < list_.count(); ++i) {
            if (list_.item(i)->text() == text) return i;
        }
        return -1;
    }
    // In viewport coordinates, which is why the mouse events are sent to the viewport and not to
    // the list itself.
    QPoint CentreOf(int row) { return list_.visualItemRect(list_.item(row)).center(); }
    // What a real double click delivers: press, release, double-click, release.
    void DoubleClick(int row) {
        const QPoint at = CentreOf(row);
        QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list_.viewport(), Qt::LeftButton, {}, at);
    }

    // The order matters: boxes_ must exist before list_ is built from it, and members are
    // destroyed in reverse, so the list goes first and the folder on disk last.
    TempDir temp_;
    QString base_;
    ScriptedMessageBoxes boxes_;
    FolderList list_{boxes_};
};

TEST_F(FolderListTest, ShowsTheChainFromTheRootThenTheSortedSubfolders) {
    QStringList expected{QStringLiteral("/")};
    QString path;
    QStringList paths{QStringLiteral("/")};
    // The leading '/' yields an empty first part, which is skipped; the root line was put in by
    // hand above.
    for (const QString& part : base_.split(u'/', Qt::SkipEmptyParts)) {
        expected.push_back(part);
        path += u'/' + part;
        paths.push_back(path);
    }
    // For a base of /tmp/x/base the chain is "/", "tmp", "x", "base", so this is 4.
    const int chainLength = int(expected.size());
    for (const char* name : {"A", "a2", "b", "c"}) {
        expected.push_back(QString::fromLatin1(name));
        paths.push_back(base_ + u'/' + QString::fromLatin1(name));
    }
    ASSERT_EQ(Texts(), expected);
    for (int i = 0; i < list_.count(); ++i) {
        EXPECT_EQ(list_.LinePath(i), paths[i]) << i;
        const int level = list_.item(i)->data(LineDelegate::kIndentLevelRole).toInt();
        // Chain lines step in by one level each and the subfolders share the next level: with a
        // chain of 4, rows 0 to 3 have levels 0 to 3 and all later rows have level 4.
        EXPECT_EQ(level, i < chainLength ? i : chainLength) << i;
    }
    EXPECT_EQ(list_.CurrentFolder(), base_);
    EXPECT_EQ(list_.currentRow(), chainLength - 1);  // the current folder is highlighted
    EXPECT_TRUE(boxes_.errors.isEmpty());
}

TEST_F(FolderListTest, KeepsPathsAbsoluteWithoutTrailingSeparator) {
    // The ".." is resolved and the last '/' dropped, so this is the same folder as base/c.
    EXPECT_TRUE(list_.OpenFolder(base_ + QStringLiteral("/b/../c/")));
    EXPECT_EQ(list_.CurrentFolder(), base_ + QStringLiteral("/c"));
    EXPECT_TRUE(list_.OpenFolder(QStringLiteral("/")));
    EXPECT_EQ(list_.CurrentFolder(), QStringLiteral("/"));
    EXPECT_EQ(list_.item(0)->text(), QStringLiteral("/"));
    EXPECT_EQ(list_.currentRow(), 0);
    ASSERT_GT(list_.count(), 1);
    // The root already ends in '/', so joining a child to it with another separator would give
    // "//name".
    EXPECT_FALSE(list_.LinePath(1).startsWith(QStringLiteral("//")));
}

TEST(FolderListStart, StartsAtTheWorkingDirectory) {
    ScriptedMessageBoxes boxes;
    FolderList list(boxes);
    EXPECT_EQ(list.CurrentFolder(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(FolderListTest, SingleClickOnlyHighlightsDoubleClickOpens) {
    const int row = RowOf(QStringLiteral("b"));
    ASSERT_GE(row, 0);
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, CentreOf(row));
    EXPECT_EQ(list_.currentRow(), row);
    EXPECT_EQ(list_.CurrentFolder(), base_);

    DoubleClick(row);
    EXPECT_EQ(list_.CurrentFolder(), base_ + QStringLiteral("/b"));
    // The chain now ends in b and nothing follows it, so the last row is b and the one before it
    // is base.
    EXPECT_EQ(list_.item(list_.count() - 1)->text(), QStringLiteral("b"));  // b has no subfolders

    // A line of the chain opens that ancestor.
    const int parentRow = list_.count() - 2;
    DoubleClick(parentRow);
    EXPECT_EQ(list_.CurrentFolder(), base_);
    EXPECT_TRUE(boxes_.errors.isEmpty());
}

TEST_F(FolderListTest, EnterOpensTheHighlightedFolderUnlessTheWindowTakesIt) {
    list_.setCurrentRow(RowOf(QStringLiteral("c")));
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(list_.CurrentFolder(), base_ + QStringLiteral("/c"));

    // With the callback answering false, Enter must leave the folder alone. Row 0 is the root, so
    // if the key still opened the line the current folder would become "/" and not stay at c.
    list_.SetEnterOpensFolder([] { return false; });
    list_.setCurrentRow(0);
    QTest::keyClick(&list_, Qt::Key_Return);
    EXPECT_EQ(list_.CurrentFolder(), base_ + QStringLiteral("/c"));
}

TEST_F(FolderListTest, FolderThatVanishedIsReportedAndTheListStays) {
    const int row = RowOf(QStringLiteral("a2"));
    ASSERT_GE(row, 0);
    // Removed after the list has read the folder, so its line is still there to be double-clicked.
    fs::remove(temp_.Path() / "base" / "a2");
    const QStringList before = Texts();

    DoubleClick(row);

    EXPECT_EQ(list_.CurrentFolder(), base_);
    EXPECT_EQ(Texts(), before);
    // Exactly one report, although DoubleClick also sends a single click to the same line first.
    ASSERT_EQ(boxes_.errors.size(), 1);
    EXPECT_TRUE(boxes_.errors[0].contains(base_ + QStringLiteral("/a2"))) << boxes_.errors[0].toStdString();
    EXPECT_TRUE(boxes_.errors[0].contains(QStringLiteral("No such file or directory")))
        << boxes_.errors[0].toStdString();
}

TEST_F(FolderListTest, PathsThatAreNoReadableFolderAreReported) {
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {base_ + QStringLiteral("/missing"), QStringLiteral("No such file or directory")},
        {base_ + QStringLiteral("/file.txt"), QStringLiteral("Not a directory")},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of one below belongs to this path alone.
        boxes_.errors.clear();
        EXPECT_FALSE(list_.OpenFolder(c.path));
        EXPECT_EQ(list_.CurrentFolder(), base_);
        ASSERT_EQ(boxes_.errors.size(), 1) << c.path.toStdString();
        EXPECT_TRUE(boxes_.errors[0].contains(c.reason)) << boxes_.errors[0].toStdString();
    }
}

TEST_F(FolderListTest, FolderWithoutPermissionIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    // Without any mode bits even the owner cannot read the folder. It still exists, so the reason
    // must be the permission and not a missing folder.
    fs::permissions(temp_.Path() / "base" / "c", fs::perms::none);
    EXPECT_FALSE(list_.OpenFolder(base_ + QStringLiteral("/c")));
    EXPECT_EQ(list_.CurrentFolder(), base_);
    ASSERT_EQ(boxes_.errors.size(), 1);
    EXPECT_TRUE(boxes_.errors[0].contains(QStringLiteral("Permission denied"))) << boxes_.errors[0].toStdString();
}

}  // namespace
}  // namespace tesmoral
