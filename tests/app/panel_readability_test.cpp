// The settings panel's captions and values with the fonts at hand, and the
// focus frames of the scroll bars and the preview box.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "app/panel_labels.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

// Where a label draws text (left-aligned from its top left corner).
QRect TextRect(const QLabel& label, const QString& text) {
    // The rectangle is sized from the text's advance, not from the label's box, so text wider than
    // its label still shows up as an overlap. It starts at pos(), in the parent's coordinates, so
    // two rectangles can be compared only for labels under the same parent.
    const QFontMetrics metrics(label.font());
    return QRect(label.pos(), QSize(metrics.horizontalAdvance(text), metrics.height()));
}

using PanelReadabilityTest = WindowTest;

TEST_F(PanelReadabilityTest, CaptionsEndBeforeTheirValuesInTheRealWindow) {
    Start();
    OpenTexture();
    struct Row {
        QLabel* caption;
        QLabel* value;
        QScrollBar* bar;
    };
    const Row rows[] = {
        {form->Label1, form->WallHeightLabel, form->WallHeight},
        {form->Label2, form->WallThicknessLabel, form->WallThickness},
        {form->Label3, form->WallShadowLabel, form->WallShadow},
    };
    // The maximum has the most digits a bar can show, so a caption that clears it clears the
    // smaller values too.
    for (const Row& row : rows) {
        // Every value the bar can take, shown as the change handler shows it.
        row.bar->setValue(row.bar->maximum());
        const std::string name = row.caption->text().toStdString();
        const QRect caption = TextRect(*row.caption, row.caption->text());
        const QRect value = TextRect(*row.value, row.value->text());
        EXPECT_EQ(row.value->text(), QString::number(row.bar->maximum())) << name;
        EXPECT_FALSE(caption.intersects(value)) << name << ": caption " << caption.right() << " runs into value at "
                                                << value.left();
        // The overlap check works on measured text and can pass while a label's own box clips it,
        // so each text is also held against its box width.
        EXPECT_LE(caption.width(), row.caption->width()) << name << " is cut";
        EXPECT_LE(value.width(), row.value->width()) << name << " value is cut";
        // geometry() is in the parent's coordinates and contentsRect() in the panel's own, so this
        // compares like with like only while the value labels are direct children of the panel.
        EXPECT_TRUE(form->AdjustmentPanel->contentsRect().contains(row.value->geometry())) << name;
    }
}

// FitCaptionsBeforeValues on its own, with fonts narrower and wider than the
// layout was made for.
TEST(FitCaptionsBeforeValues, KeepsTheBoxesWhereAFontFitsAndMovesValuesWhereNoneDoes) {
    const struct {
        int pixelSize;
        bool boxesKept;
    } cases[] = {{6, true}, {11, true}, {24, false}};
    for (const auto& c : cases) {
        // The panel is declared before the labels, so they are destroyed first and it never
        // deletes these stack objects as its children. Its font is set before they are made, so
        // they inherit it and adjustSize() measures with it.
        QWidget panel;
        QFont font = panel.font();
        font.setPixelSize(c.pixelSize);
        panel.setFont(font);
        QLabel caption(QStringLiteral("Shadow Length  ="), &panel);
        caption.move(8, 88);
        caption.adjustSize();
        QLabel value(QStringLiteral("132"), &panel);
        value.setGeometry(100, 88, 25, 13);

        FitCaptionsBeforeValues({{&caption, &value, QStringLiteral("132")}});

        const QRect captionText = TextRect(caption, caption.text());
        const QRect valueText = TextRect(value, value.text());
        // right() is the last pixel inside the rectangle, hence the - 1: with the value at x =
        // 100, the caption's last pixel may be at most 99 - kValueGap, which leaves kValueGap free
        // pixels between them.
        EXPECT_LE(captionText.right() + kValueGap, valueText.left() - 1) << c.pixelSize;
        EXPECT_LE(captionText.width(), caption.width()) << c.pixelSize;
        EXPECT_LE(valueText.width(), value.width()) << c.pixelSize;
        EXPECT_EQ(value.y(), 88) << c.pixelSize;
        // A box counts as kept only if position and size are both untouched. At 24 pixels the
        // caption has just the 92 pixels from x = 8 to the value at 100, too few for its 16
        // characters, so the value must move.
        EXPECT_EQ(value.geometry() == QRect(100, 88, 25, 13), c.boxesKept) << c.pixelSize;
        if (!c.boxesKept) {
            EXPECT_EQ(caption.font().stretch(), font.stretch()) << "a moved value keeps the font";
        }
        EXPECT_EQ(value.font(), caption.font()) << c.pixelSize;
    }
}

// Each test starts with a texture open and the focus on the preview box, and the Tab() calls count
// from there: one reaches WallHeight, two reach WallThickness. A new focusable widget between them
// would break these counts.
class FocusFrameTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        OpenTexture();
        ASSERT_TRUE(form->ScrollBox1->hasFocus());
    }
    // Moves the focus with the keyboard, as a user does.
    void Tab(bool back = false) {
        // The key goes to whichever widget has the focus now, so each call continues from where
        // the last one ended. QWidget takes Tab with Shift held as a step backwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    static QImage Shot(QWidget* widget) { return widget->grab().toImage(); }
};

TEST_F(FocusFrameTest, ScrollBarShowsTheFocusFrameWhileItHasTheFocus) {
    const QImage before = Shot(form->WallHeight);
    Tab();
    ASSERT_TRUE(form->WallHeight->hasFocus());
    const QImage focused = Shot(form->WallHeight);
    Tab();
    ASSERT_TRUE(form->WallThickness->hasFocus());
    const QImage after = Shot(form->WallHeight);

    EXPECT_NE(focused, before) << "the focused bar looks like an unfocused one";
    EXPECT_EQ(after, before) << "the frame stays after the focus left";
    EXPECT_NE(Shot(form->WallThickness), Shot(form->WallShadow));
}

TEST_F(FocusFrameTest, PreviewBoxShowsTheFocusFrameOnItsBorder) {
    Tab();
    ASSERT_FALSE(form->ScrollBox1->hasFocus());
    const QImage without = Shot(form->ScrollBox1);
    Tab(true);
    ASSERT_TRUE(form->ScrollBox1->hasFocus());
    const QImage with = Shot(form->ScrollBox1);
    // The loop reads both images at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(with.size(), without.size());

    // The frame is drawn on the border; the strip inside stays as it was.
    int borderChanges = 0;
    int insideChanges = 0;
    const int frame = form->ScrollBox1->frameWidth();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            // With a frame 2 pixels wide on an image 100 pixels wide, columns 0, 1, 98 and 99
            // count as border, and rows likewise.
            const bool border = x < frame || y < frame || x >= with.width() - frame || y >= with.height() - frame;
            ++(border ? borderChanges : insideChanges);
        }
    }
    EXPECT_GT(borderChanges, 0);
    EXPECT_EQ(insideChanges, 0);
}

}  // namespace
}  // namespace tesmoral::testkit
