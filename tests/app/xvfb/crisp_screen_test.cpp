// The window on a real X screen (Xvfb) at the device pixel ratio given by
// QT_SCALE_FACTOR: the preview strip and the room sandbox show every pixel
// as a block of whole screen pixels, never blurred, and no caption, label or
// button is cut.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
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
#include <QToolButton>
#include <QtTest/QTest>

#include "app/preview_strip.h"
#include "resources/resources.h"
#include "room/room_floor.h"
#include "room/room_preview.h"
#include "room/room_view.h"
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

// The first screen pixel at or after an edge at a device position, as the
// toolkit rounds clips and fills: to the nearest pixel edge, a half up.
int Edge(double at) { return int(std::floor(at + 0.5)); }

// The window pixel under the centre of a screen pixel; a centre on the line
// between two belongs to the one before it, as the edges above say.
int Under(int screenPixel, double ratio) { return int(std::ceil((screenPixel + 0.5) / ratio)) - 1; }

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
        // The workflow starts at the window's first activation, which the X
        // server may deliver after the exposure on a loaded machine; an
        // open before it does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        OpenTexture();
        QTest::qWait(200);  // let the X server take the last paint
    }
};

TEST_F(CrispScreenTest, RunsAtTheAskedDevicePixelRatio) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_DOUBLE_EQ(form->devicePixelRatio(), ExpectedRatio());
}

// How the screen shows the part of a picture widget that its scroll box's
// viewport shows.
struct PictureOnScreen {
    int Checked = 0;
    int Inked = 0;  // screen pixels showing a wall or shadow pixel
    std::vector<std::string> Wrong;  // the first few screen pixels that are not their picture pixel
};

// The colour of picture pixel (x, y), and whether it shows ink.
using PixelOf = std::function<QRgb(int x, int y)>;
using InkOf = std::function<bool(int x, int y)>;

PictureOnScreen LookAt(QWidget& window, const QWidget& picture, const QWidget& viewport, const PixelOf& pixelOf,
                       const InkOf& inkOf) {
    const double ratio = window.devicePixelRatio();
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Where the picture lies in the window and which part of it the viewport shows.
    const QPoint origin = picture.mapTo(&window, QPoint(0, 0));
    const QRect shown = QRect(viewport.mapTo(&window, QPoint(0, 0)), viewport.size()) & QRect(origin, picture.size());

    // Each screen pixel that the toolkit gives the shown part (those whose
    // centres lie past its top left edges and up to its bottom right ones)
    // shows the picture pixel under its centre, exactly.
    PictureOnScreen result;
    for (int y = Edge(shown.top() * ratio); y < Edge((shown.bottom() + 1) * ratio); ++y) {
        for (int x = Edge(shown.left() * ratio); x < Edge((shown.right() + 1) * ratio); ++x) {
            const int px = Under(x, ratio) - origin.x();
            const int py = Under(y, ratio) - origin.y();
            const QRgb expected = pixelOf(px, py);
            ++result.Checked;
            result.Inked += inkOf(px, py) ? 1 : 0;
            if (screen.pixel(x, y) != expected && result.Wrong.size() < 5) {
                std::ostringstream text;
                text << "screen pixel " << x << "," << y << " shows " << std::hex << screen.pixel(x, y)
                     << ", picture pixel " << std::dec << px << "," << py << " is " << std::hex << expected;
                result.Wrong.push_back(text.str());
            }
        }
    }
    return result;
}

// The X server may show the last paint a little later on a busy machine, so
// the screen is looked at again for a while before a difference counts.
void ExpectWholePixelBlocks(const std::function<PictureOnScreen()>& look) {
    PictureOnScreen seen = look();
    for (int i = 0; i < 50 && !seen.Wrong.empty(); ++i) {
        QTest::qWait(100);
        seen = look();
    }
    for (const std::string& wrong : seen.Wrong) ADD_FAILURE() << wrong;
    EXPECT_GT(seen.Checked, 200 * 150);
    EXPECT_GT(seen.Inked, 1000) << "the tiles are on screen";
}

void ExpectWholePixelBlocks(TForm1& form) {
    const Surface& strip = form.renderer.imgJunctionSet;
    ExpectWholePixelBlocks([&form, &strip] {
        return LookAt(
            form, *form.imgJunctionSet, *form.ScrollBox1->viewport(),
            [&strip](int x, int y) { return 0xFF000000u | strip.Pixel(x, y); },
            [&strip](int x, int y) { return HasInk(strip.CellAt(x, y)); });
    });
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

// The white margin of the strip's scroll box around the strip: every screen
// pixel inside the box's viewport whose centre lies outside the strip shows
// the margin's white, also on the rows and columns where the strip ends
// half-way through a screen pixel (at 1.5 a dark line ran under it).
std::vector<std::string> MarginNotWhite(TForm1& form) {
    QWidget& window = form;
    const double ratio = window.devicePixelRatio();
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QWidget& viewport = *form.ScrollBox1->viewport();
    const QRect inside(viewport.mapTo(&window, QPoint(0, 0)), viewport.size());
    const QRect strip(form.imgJunctionSet->mapTo(&window, QPoint(0, 0)), form.imgJunctionSet->size());
    std::vector<std::string> wrong;
    // The screen pixels of the viewport.
    for (int y = Edge(inside.top() * ratio); y < Edge((inside.bottom() + 1) * ratio); ++y) {
        for (int x = Edge(inside.left() * ratio); x < Edge((inside.right() + 1) * ratio); ++x) {
            const QPoint under(Under(x, ratio), Under(y, ratio));
            if (strip.contains(under) || screen.pixel(x, y) == 0xFFFFFFFFu) continue;
            if (wrong.size() < 5) {
                std::ostringstream text;
                text << "screen pixel " << x << "," << y << " shows " << std::hex << screen.pixel(x, y)
                     << " in the margin (window pixel " << std::dec << under.x() << "," << under.y() << ")";
                wrong.push_back(text.str());
            }
        }
    }
    return wrong;
}

TEST_F(CrispScreenTest, StripMarginIsWhiteUpToTheStrip) {
    ShowWithTexture();
    // Scrolled to the start (the left margin in sight), then by an odd
    // number of pixels, then to the end (the right margin in sight).
    QScrollBar& bar = *form->ScrollBox1->horizontalScrollBar();
    for (const int value : {0, 7, bar.maximum()}) {
        bar.setValue(value);
        SCOPED_TRACE("scrolled to " + std::to_string(value));
        std::vector<std::string> wrong = MarginNotWhite(*form);
        for (int i = 0; i < 50 && !wrong.empty(); ++i) {
            QTest::qWait(100);
            wrong = MarginNotWhite(*form);
        }
        for (const std::string& text : wrong) ADD_FAILURE() << text;
    }
}

// The toolbar pictures at a whole-number ratio are their pixels as blocks
// of whole screen pixels, never smoothed: each button shows its picture
// enlarged by repeating pixels (every opaque pixel exactly) somewhere on it.
TEST_F(CrispScreenTest, ToolbarPicturesAreWholePixelBlocks) {
    const double ratio = ExpectedRatio();
    if (ratio != std::floor(ratio)) GTEST_SKIP() << "a ratio between two whole ones scales the nearer picture";
    ShowWithTexture();
    const int times = int(ratio);
    const std::pair<QToolButton*, const char*> buttons[] = {
        {form->sbOpenFile, kOpenPicturePath}, {form->sbSaveFile, kSavePicturePath}, {form->sbRoomPreview, kRoomPicturePath}};
    // The buttons whose picture is not on screen, enlarged by repeating pixels.
    const auto blurred = [&] {
        const QImage screen =
            form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<std::string> names;
        for (const auto& [button, path] : buttons) {
            const QImage picture = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
            const QImage big = picture.scaled(picture.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const QPoint at = button->mapTo(form.get(), QPoint(0, 0)) * times;
            const QSize room = button->size() * times;
            bool found = false;
            for (int oy = 0; oy + big.height() <= room.height() && !found; ++oy) {
                for (int ox = 0; ox + big.width() <= room.width() && !found; ++ox) {
                    bool same = true;
                    for (int y = 0; y < big.height() && same; ++y) {
                        for (int x = 0; x < big.width() && same; ++x) {
                            const QRgb want = big.pixel(x, y);
                            if (qAlpha(want) != 255) continue;
                            same = screen.pixel(at.x() + ox + x, at.y() + oy + y) == (want | 0xFF000000u);
                        }
                    }
                    found = same;
                }
            }
            if (!found) names.push_back(button->objectName().toStdString());
        }
        return names;
    };
    // The X server may show the last paint a little later on a busy machine.
    std::vector<std::string> names = blurred();
    for (int i = 0; i < 50 && !names.empty(); ++i) {
        QTest::qWait(100);
        names = blurred();
    }
    for (const std::string& name : names) ADD_FAILURE() << name << ": the picture is not shown crisp on its button";
}

// The room sandbox the same way: each scene pixel of the room is a block of
// whole screen pixels at 1x and zoomed, after a pass and scrolled.
TEST_F(CrispScreenTest, RoomPixelsAreWholeScreenPixelBlocks) {
    ShowWithTexture();
    form->sbRoomPreview->click();
    TRoomPreview& preview = *form->RoomPreview;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    RoomView& view = *preview.View;
    const auto expectRoom = [&preview, &view] {
        const QImage scene = view.SceneImage();
        const FloorColours floor;
        ExpectWholePixelBlocks([&] {
            const int zoom = view.Zoom();
            return LookAt(
                preview, view, *preview.RoomScrollBox->viewport(),
                [&](int x, int y) { return scene.pixel(x / zoom, y / zoom); },
                [&](int x, int y) {
                    const QRgb pixel = scene.pixel(x / zoom, y / zoom);
                    return pixel != floor.Outside && pixel != floor.Floor && pixel != floor.Line;
                });
        });
    };
    expectRoom();
    form->WallHeight->setValue(90);  // a pass
    expectRoom();
    preview.mmZoomIn->trigger();
    expectRoom();
    preview.RoomScrollBox->horizontalScrollBar()->setValue(preview.RoomScrollBox->horizontalScrollBar()->value() + 7);
    SCOPED_TRACE("zoomed and scrolled");
    expectRoom();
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
