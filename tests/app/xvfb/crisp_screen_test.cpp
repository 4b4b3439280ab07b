// The window on a real X screen (Xvfb) at the device pixel ratio given by
// QT_SCALE_FACTOR: the preview strip shows every strip pixel as a block of
// whole screen pixels, never blurred, and no caption, label or button is cut.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QtTest/QTest>

#include "app/preview_strip.h"
#include "render/surface.h"
#include "tests/app/window_fixture.h"

namespace tesmoral::testkit {
namespace {

// The ratio this run is meant for; the test runner sets it beside QT_SCALE_FACTOR.
double ExpectedRatio() {
    const char* ratio = std::getenv("TESMORAL_EXPECTED_RATIO");
    return ratio != nullptr ? std::atof(ratio) : 0.0;
}

int Ceil(double width) { return int(std::ceil(width - 1e-6)); }

class CrispScreenTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server (xvfb-run)";
        ASSERT_GT(ExpectedRatio(), 0.0) << "TESMORAL_EXPECTED_RATIO is not set";
        WindowTest::SetUp();
    }

    // Shows the window with a texture open and waits until it is on screen.
    void ShowWithTexture() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        OpenTexture();
        QTest::qWait(200);  // let the X server take the last paint
    }
};

TEST_F(CrispScreenTest, RunsAtTheAskedDevicePixelRatio) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_DOUBLE_EQ(form->devicePixelRatio(), ExpectedRatio());
}

// How the screen shows the part of the strip that the scroll box shows.
struct StripOnScreen {
    int Checked = 0;
    int Inked = 0;  // screen pixels showing a wall or shadow pixel
    std::vector<std::string> Wrong;  // the first few screen pixels that are not their strip pixel
};

StripOnScreen LookAtStrip(TForm1& form) {
    const double ratio = form.devicePixelRatio();
    const QImage screen = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Where the strip lies in the window and which part of it the scroll box shows.
    const QPoint origin = form.imgJunctionSet->mapTo(&form, QPoint(0, 0));
    const QWidget* viewport = form.ScrollBox1->viewport();
    const QRect shown = QRect(viewport->mapTo(&form, QPoint(0, 0)), viewport->size()) &
                        QRect(origin, form.imgJunctionSet->size());
    const Surface& strip = form.renderer.imgJunctionSet;

    // Each screen pixel shows the strip pixel under its centre, exactly.
    StripOnScreen result;
    for (int y = int(std::ceil(shown.top() * ratio)); y < int((shown.bottom() + 1) * ratio); ++y) {
        for (int x = int(std::ceil(shown.left() * ratio)); x < int((shown.right() + 1) * ratio); ++x) {
            const int sx = int(std::floor((x + 0.5) / ratio)) - origin.x();
            const int sy = int(std::floor((y + 0.5) / ratio)) - origin.y();
            const QRgb expected = 0xFF000000u | strip.Pixel(sx, sy);
            ++result.Checked;
            result.Inked += HasInk(strip.CellAt(sx, sy)) ? 1 : 0;
            if (screen.pixel(x, y) != expected && result.Wrong.size() < 5) {
                std::ostringstream text;
                text << "screen pixel " << x << "," << y << " shows " << std::hex << screen.pixel(x, y)
                     << ", strip pixel " << std::dec << sx << "," << sy << " is " << std::hex << expected;
                result.Wrong.push_back(text.str());
            }
        }
    }
    return result;
}

// The X server may show the last paint a little later on a busy machine, so
// the screen is looked at again for a while before a difference counts.
void ExpectWholePixelBlocks(TForm1& form) {
    StripOnScreen seen = LookAtStrip(form);
    for (int i = 0; i < 50 && !seen.Wrong.empty(); ++i) {
        QTest::qWait(100);
        seen = LookAtStrip(form);
    }
    for (const std::string& wrong : seen.Wrong) ADD_FAILURE() << wrong;
    EXPECT_GT(seen.Checked, 200 * 150);
    EXPECT_GT(seen.Inked, 1000) << "the tiles are on screen";
}

TEST_F(CrispScreenTest, StripPixelsAreWholeScreenPixelBlocks) {
    ShowWithTexture();
    ExpectWholePixelBlocks(*form);
    // Scrolled by an odd number of pixels (half a screen pixel off at 1.5).
    for (int step : {7, 60}) {
        form->ScrollBox1->horizontalScrollBar()->setValue(form->ScrollBox1->horizontalScrollBar()->value() + step);
        SCOPED_TRACE("scrolled to " + std::to_string(form->ScrollBox1->horizontalScrollBar()->value()));
        ExpectWholePixelBlocks(*form);
    }
}

// Every text fits the control that shows it.
void ExpectNothingCut(QWidget& window) {
    const std::string where = window.objectName().toStdString() + " " + window.windowTitle().toStdString();
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(&window)) continue;
        const QFontMetricsF metrics(label->font());
        const QRect room = label->contentsRect();
        EXPECT_LE(Ceil(metrics.horizontalAdvance(label->text())), room.width())
            << where << ": label \"" << label->text().toStdString() << "\"";
        EXPECT_LE(std::lround(metrics.height()), room.height()) << where << ": label " << label->text().toStdString();
    }
    // Other windows owned by this one (dialogs not shown now) are left out.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window)) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(Ceil(QFontMetricsF(button->font()).horizontalAdvance(button->text())), room.width())
            << where << ": button \"" << button->text().toStdString() << "\"";
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(&window)) continue;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        EXPECT_TRUE(group->rect().contains(title)) << where << ": group \"" << group->title().toStdString() << "\"";
    }
    // The tile lines beside their check boxes (folder names may be longer
    // than their list and scroll; the tile lines are fixed).
    for (QListWidget* list : window.findChildren<QListWidget*>()) {
        if (!list->isVisibleTo(&window)) continue;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            if (!(item->flags() & Qt::ItemIsUserCheckable)) continue;
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualItemRect(item);
            option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            option.text = item->text();
            option.font = list->font();
            option.fontMetrics = QFontMetrics(option.font);
            const QRect room = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
            EXPECT_LE(Ceil(QFontMetricsF(option.font).horizontalAdvance(item->text())), room.width())
                << where << ": line \"" << item->text().toStdString() << "\"";
            // Heights to the nearest pixel: a line as high as the font's rounded height shows it whole.
            EXPECT_LE(std::lround(QFontMetricsF(option.font).height()), room.height()) << where << ": line " << i;
        }
    }
    if (auto* bar = window.findChild<QMenuBar*>()) {
        for (QAction* item : bar->actions()) {
            const QRect box = bar->actionGeometry(item);
            QString text = item->text();
            text.remove(u'&');
            EXPECT_TRUE(bar->rect().contains(box)) << where << ": menu " << text.toStdString();
            EXPECT_LE(Ceil(QFontMetricsF(bar->font()).horizontalAdvance(text)), box.width())
                << where << ": menu " << text.toStdString();
        }
    }
}

TEST_F(CrispScreenTest, NoCaptionLabelOrButtonIsCut) {
    ShowWithTexture();
    saveAs->show();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(saveAs.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(saveAs.get()),
                            static_cast<QWidget*>(about.get())}) {
        ExpectNothingCut(*window);
    }
}

}  // namespace
}  // namespace tesmoral::testkit
