/*
 * Builds the about box and checks its fixed texts, size and icon, then the ways it can and cannot
 * be dismissed. The box is shown with show() and not exec(), so control comes straight back to the
 * test, which sends keys and clicks and reads isVisible() and result() afterwards.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/about_box.h"

namespace tesmoral {
namespace {

TEST(AboutBox, ShowsNameVersionAndPlainAddress) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.size(), QSize(296, 174));
    EXPECT_EQ(box.ProgramName->text(), QStringLiteral("Tesmoral"));
    EXPECT_EQ(box.ProgramVersion->text(), QStringLiteral("ver 2.0"));
    EXPECT_TRUE(box.ProgramLink->text().contains(QStringLiteral("example.org")));
    EXPECT_FALSE(box.ProgramLink->openExternalLinks());
    EXPECT_EQ(box.ProgramLink->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box.OKButton->isDefault());
    const auto* icon = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());  // the icon resource is linked in
}

TEST(AboutBox, EscapeLeavesItOpen) {
    TAboutBox box;
    box.show();
    // A plain QDialog rejects itself on Escape, so this holds only while the box keeps that key
    // from the base class.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
}

TEST(AboutBox, ClosesWithOkEnterOrTheCloseBox) {
    TAboutBox box;
    box.show();
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);

    // Closing hides the box without destroying it, so the same object can be shown again.
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);

    box.show();
    box.close();
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace tesmoral
