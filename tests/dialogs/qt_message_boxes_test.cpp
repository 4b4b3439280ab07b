/*
 * Opens the real message boxes and checks what they show and which answer each way of closing them
 * gives. The calls block until the box is closed, so a ModalAnswerer is set up before each one and
 * acts on the box from inside its event loop. What the tests need from a box is copied out while
 * it is open and compared after the call returns.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/qt_message_boxes.h"
#include "tests/dialogs/modal_answerer.h"

namespace tesmoral {
namespace {

using testkit::ModalAnswerer;

// Compares the full caption, with the '&' that marks the shortcut letter, so "Yes" would not find
// "&Yes". Null when there is no such button.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// One way to close the confirmation box: act does it while the box is open, withCancel says
// whether a Cancel button is asked for, and expected is what Confirm must then return.
struct ConfirmCase {
    const char* name;
    bool withCancel;
    std::function<void(QMessageBox*)> act;
    Answer expected;
};

// A missing button fails the test and returns from here only, leaving the box open until the
// answerer closes it and Stuck() turns true.
void Click(QMessageBox* box, const char* text) {
    QAbstractButton* button = ButtonWithText(box, QString::fromLatin1(text));
    ASSERT_NE(button, nullptr) << text;
    button->click();
}

TEST(QtMessageBoxes, ConfirmationAnswersFollowButtonsEscapeAndCloseBox) {
    // Escape and the close box agree while there is a Cancel button. Without one they part: Escape
    // answers No, but the close box still answers Cancel, so callers that offer no Cancel can get
    // it all the same.
    const std::vector<ConfirmCase> cases = {
        {"Yes button", true, [](QMessageBox* b) { Click(b, "&Yes"); }, Answer::Yes},
        {"No button", true, [](QMessageBox* b) { Click(b, "&No"); }, Answer::No},
        {"Cancel button", true, [](QMessageBox* b) { Click(b, "Cancel"); }, Answer::Cancel},
        {"Enter presses Yes", true, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, Answer::Yes},
        {"Enter presses Yes (no Cancel)", false, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
         Answer::Yes},
        {"Escape with Cancel", true, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, Answer::Cancel},
        {"Escape without Cancel", false, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, Answer::No},
        {"Close box with Cancel", true, [](QMessageBox* b) { b->close(); }, Answer::Cancel},
        {"Close box without Cancel", false, [](QMessageBox* b) { b->close(); }, Answer::Cancel},
    };
    for (const ConfirmCase& c : cases) {
        QtMessageBoxes boxes;
        // Must come before Confirm, which does not return until the box is closed. Capturing c by
        // reference is fine because the box is answered within this pass of the loop.
        ModalAnswerer answerer([&c](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            c.act(box);
        });
        const Answer answer = boxes.Confirm(QStringLiteral("Continue..?"), c.withCancel);
        EXPECT_TRUE(answerer.Acted()) << c.name;
        EXPECT_FALSE(answerer.Stuck()) << c.name;
        EXPECT_EQ(answer, c.expected) << c.name;
    }
}

TEST(QtMessageBoxes, ConfirmationShowsCaptionIconAndButtonsLeftToRight) {
    QtMessageBoxes boxes;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QString> captions;
    ModalAnswerer answerer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        const QList<QAbstractButton*> shown = box->buttons();
        std::vector<QAbstractButton*> buttons(shown.begin(), shown.end());
        // buttons() does not promise the order on screen, so the buttons are sorted by their x
        // position to read them from left to right.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : buttons) captions.push_back(b->text());
        EXPECT_EQ(box->defaultButton(), ButtonWithText(box, QStringLiteral("&Yes")));
        // Ends the blocked Confirm call; its answer is not looked at here.
        box->close();
    });
    boxes.Confirm(QStringLiteral("Do you want to save the changes made..?"), true);
    EXPECT_EQ(title, QStringLiteral("Confirm"));
    EXPECT_EQ(text, QStringLiteral("Do you want to save the changes made..?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(captions, (std::vector<QString>{"&Yes", "&No", "Cancel"}));
}

TEST(QtMessageBoxes, NoticeAndErrorShowTitleIconAndOneOkButton) {
    struct Shown {
        QString title, text;
        // Starts as an icon that neither box uses, so a record that was never filled in cannot
        // pass for a Notice, which has NoIcon.
        QMessageBox::Icon icon = QMessageBox::Question;
        QStringList buttons;
        bool modal = false;
    };
    // Makes an action that fills in the given record and then presses Return to close the box. It
    // keeps a reference, so the record has to outlive the answerer; that is why notice and error
    // are declared outside the inner blocks.
    const auto record = [](Shown& shown) {
        return [&shown](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            shown.modal = box->windowModality() == Qt::ApplicationModal;
            for (QAbstractButton* b : box->buttons()) shown.buttons.push_back(b->text());
            QTest::keyClick(box, Qt::Key_Return);
        };
    };
    QtMessageBoxes boxes;

    Shown notice;
    {
        ModalAnswerer answerer(record(notice));
        boxes.Notice(QStringLiteral("Can not find Directory..! Files not saved..!"));
        EXPECT_FALSE(answerer.Stuck());
    }
    EXPECT_EQ(notice.title, QStringLiteral("Tesmoral"));
    EXPECT_EQ(notice.text, QStringLiteral("Can not find Directory..! Files not saved..!"));
    EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(notice.modal);

    Shown error;
    {
        ModalAnswerer answerer(record(error));
        boxes.Error(QStringLiteral("Cannot create file <junct01.bmp>"));
        EXPECT_FALSE(answerer.Stuck());
    }
    EXPECT_EQ(error.title, QStringLiteral("Tesmoral"));
    // Error passes its text through the full stop rule: '>' (0x3E) sorts after '.' (0x2E), so a
    // stop is added.
    EXPECT_EQ(error.text, QStringLiteral("Cannot create file <junct01.bmp>."));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons, QStringList{QStringLiteral("OK")});
}

}  // namespace
}  // namespace tesmoral
