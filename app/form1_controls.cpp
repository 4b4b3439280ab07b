/*
 * Creates the window's widgets at fixed pixel positions and gives them their starting values.
 * BuildControls lays out the toolbar, the scrolling preview and, through BuildSettingsPanel, the
 * settings at the right, then links the tab order. Nothing is connected here: ConnectSettings and
 * BindControls need these widgets, so they must run afterwards, and the starting positions set
 * here therefore cause no render pass. The renderer's strip image must already have its size,
 * because the preview is measured from it.
 */
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/bevel_line.h"
#include "app/form1.h"
#include "app/panel_labels.h"
#include "app/preview_box.h"
#include "app/preview_strip.h"
#include "app/setting_scroll_bar.h"
#include "app/toolbar_icon.h"
#include "png_texture/png_texture.h"
#include "resources/resources.h"

// The visible controls of the main window, in client coordinates.

namespace tesmoral {

namespace {

// Children placed in the panel use coordinates relative to its own corner, not to the window's.
QFrame* LoweredPanel(const char* name, QWidget* parent, const QRect& box) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // lowered inner bevel only
    panel->setLineWidth(1);
    panel->setGeometry(box);
    return panel;
}

QToolButton* SpeedButton(const char* name, const QString& icon, QWidget* parent, const QRect& box) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);  // flat
    button->setIcon(ToolbarIcon(icon));
    button->setIconSize(QSize(16, 16));
    // A click on the button leaves the keyboard focus where it was, for example on a scroll bar.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(box);
    return button;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text stops Qt from guessing whether a string is rich text. The label gets no geometry
    // here; the caller places it.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QScrollBar* Bar(const char* name, QWidget* parent, const QRect& box, int min, int max, int largeChange,
                int position) {
    auto* bar = new SettingScrollBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(box);
    // The range has to come before the value, because setValue clamps to the current range and a
    // new slider spans only 0 to 99.
    bar->setRange(min, max);
    bar->setSingleStep(1);
    bar->setPageStep(largeChange);
    bar->setValue(position);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

}  // namespace

void TForm1::BuildControls() {
    // The window opens PNG textures as it opens BMP ones.
    RegisterPngTextureReader();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    // The pieces add up to this size: the preview is 281 wide, a gap of 3 follows and the settings
    // panel takes 169, making 453; the preview starts at 28 and is 198 high, making 226.
    client->setFixedSize(453, 226);
    // BuildSettingsPanel takes its parent from centralWidget(), so this must happen before that
    // call.
    setCentralWidget(client);

    SpeedButtonPanel = LoweredPanel("SpeedButtonPanel", client, QRect(0, 0, 453, 26));
    sbOpenFile = SpeedButton("sbOpenFile", QString::fromLatin1(kOpenPicturePath), SpeedButtonPanel, QRect(2, 2, 23, 22));
    sbSaveFile = SpeedButton("sbSaveFile", QString::fromLatin1(kSavePicturePath), SpeedButtonPanel, QRect(27, 2, 23, 22));
    Bevel1 = new BevelLine(SpeedButtonPanel);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    // Ends at x = 56; the room preview button added by BuildRoomAndExport starts at 58, so moving
    // the bevel means moving that button too.
    Bevel1->setGeometry(52, 5, 4, 17);

    ScrollBox1 = new PreviewBox(client);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(0, 28, 281, 198);
    // The content keeps its own size instead of being stretched to the box, which is what lets a
    // wide strip scroll. TakeRenderOutputs later changes only the content's width.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    ScrollBox1->viewport()->setPalette(white);
    ScrollBox1->viewport()->setAutoFillBackground(true);

    // Until the first pass sets the range, the scroll box spans the strip.
    stripContent_ = new QWidget;
    stripContent_->setObjectName(QStringLiteral("ScrollBox1Content"));
    stripContent_->setPalette(white);
    stripContent_->setAutoFillBackground(true);
    // The 8 matches the strip's offset in the move below, leaving a margin at the left and top
    // only. A strip 100 wide would give content 108 wide, ending exactly at the strip's right
    // edge.
    stripContent_->resize(8 + renderer.imgJunctionSet.Width(), 8 + renderer.imgJunctionSet.Height());
    imgJunctionSet = new PreviewStrip(renderer.imgJunctionSet, stripContent_);
    imgJunctionSet->move(8, 8);
    // The content was created without a parent; from here the scroll area owns and deletes it.
    ScrollBox1->setWidget(stripContent_);

    BuildSettingsPanel();

    // Each call links one pair, so the chain depends on this order, and the bars and button exist
    // only after BuildSettingsPanel.
    setTabOrder(ScrollBox1, WallHeight);
    setTabOrder(WallHeight, WallThickness);
    setTabOrder(WallThickness, WallShadow);
    setTabOrder(WallShadow, ReSetDefaultsButton);
}

void TForm1::BuildSettingsPanel() {
    AdjustmentPanel = LoweredPanel("AdjustmentPanel", centralWidget(), QRect(284, 28, 169, 198));

    Label1 = Label("Label1", QStringLiteral("Wall Height  ="), AdjustmentPanel);
    Label1->move(8, 8);
    // Sizes the caption to its text in the current font, so its right edge varies while the value
    // box beside it stays fixed.
    Label1->adjustSize();
    // The text is typed in to agree with the position 16 given to the bar below; later values are
    // written by WallHeightChange.
    WallHeightLabel = Label("WallHeightLabel", QStringLiteral("16"), AdjustmentPanel);
    WallHeightLabel->setGeometry(80, 8, 25, 13);
    WallHeight = Bar("WallHeight", AdjustmentPanel, QRect(8, 24, 153, 16), WallSettings::kMinHeight,
                     WallSettings::kMaxHeight, 10, 16);

    Label2 = Label("Label2", QStringLiteral("Wall Thickness  ="), AdjustmentPanel);
    Label2->move(8, 48);
    Label2->adjustSize();
    WallThicknessLabel = Label("WallThicknessLabel", QStringLiteral("1"), AdjustmentPanel);
    WallThicknessLabel->setGeometry(98, 48, 25, 13);
    WallThickness = Bar("WallThickness", AdjustmentPanel, QRect(8, 64, 153, 16), WallSettings::kMinThickness,
                        WallSettings::kMaxThickness, 2, 1);

    Label3 = Label("Label3", QStringLiteral("Shadow Length  ="), AdjustmentPanel);
    Label3->move(8, 88);
    Label3->adjustSize();
    WallShadowLabel = Label("WallShadowLabel", QStringLiteral("32"), AdjustmentPanel);
    WallShadowLabel->setGeometry(100, 88, 25, 13);
    WallShadow = Bar("WallShadow", AdjustmentPanel, QRect(8, 104, 153, 16), WallSettings::kMinShadowLength,
                     WallSettings::kMaxShadowLength, 10, 34);

    // The boxes above were laid out for a narrow font; with a wider one the
    // captions get a narrower width of it so that they end before their values.
    FitCaptionsBeforeValues({{Label1, WallHeightLabel, QStringLiteral("132")},
                             {Label2, WallThicknessLabel, QStringLiteral("16")},
                             {Label3, WallShadowLabel, QStringLiteral("132")}});

    ReSetDefaultsButton = new QPushButton(QStringLiteral("Defaults"), AdjustmentPanel);
    ReSetDefaultsButton->setObjectName(QStringLiteral("ReSetDefaultsButton"));
    // Centred in the panel: (169 - 75) / 2 = 47.
    ReSetDefaultsButton->setGeometry(47, 133, 75, 25);
    // Disabled in its own right as well as through the panel. Qt keeps an explicitly disabled
    // child disabled when its parent is enabled, so the button needs its own setEnabled(true).
    ReSetDefaultsButton->setEnabled(false);

    AdjustmentPanel->setEnabled(false);
}

}  // namespace tesmoral
