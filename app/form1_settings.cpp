#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/form1.h"
#include "app/preview_strip.h"
#include "app/taction.h"

// The settings panel (three scroll bars, Defaults) and the Options menu.
//
// This is the bar-by-bar path: one bar moves, its one mirror changes, one
// pass runs. It sets the renderer's mirrors one at a time instead of through
// ApplySettings, because a bar step changes only its own mirror, and the face
// projection reads the bar positions (copied in before each pass), which
// differ from the mirrors only in the first render of the first open.

namespace tesmoral {

void TForm1::ConnectSettings() {
    // A scroll bar announces a user's step (actionTriggered) before it applies
    // the new position; valueChanged follows only when the value differs.
    // The end of a thumb drag is the last scroll notification.
    auto connectBar = [this](QScrollBar* bar, void (TForm1::*scroll)(), void (TForm1::*change)()) {
        connect(bar, &QScrollBar::actionTriggered, this, [this, scroll](int) { Guard([this, scroll] { (this->*scroll)(); }); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, scroll] { Guard([this, scroll] { (this->*scroll)(); }); });
        connect(bar, &QScrollBar::valueChanged, this, [this, change](int) { Guard([this, change] { (this->*change)(); }); });
    };
    connectBar(WallHeight, &TForm1::WallHeightScroll, &TForm1::WallHeightChange);
    connectBar(WallThickness, &TForm1::WallThicknessScroll, &TForm1::WallThicknessChange);
    connectBar(WallShadow, &TForm1::WallShadowScroll, &TForm1::WallShadowChange);

    connect(ReSetDefaultsButton, &QPushButton::clicked, this, [this] { Guard([this] { ReSetDefaultsButtonClick(); }); });
    auto connectItem = [this](QAction* item, void (TForm1::*click)()) {
        connect(item, &QAction::triggered, this, [this, click] { Guard([this, click] { (this->*click)(); }); });
    };
    connectItem(mmNoShadows, &TForm1::mmNoShadowsClick);
    connectItem(mmAdjacentWalls, &TForm1::mmAdjacentWallsClick);
    connectItem(mmStandAlone, &TForm1::mmStandAloneClick);
    connectItem(mmExtruded, &TForm1::mmExtrudedClick);
    connectItem(mmWrapAround, &TForm1::mmWrapAroundClick);
}

void TForm1::SetBarPosition(QScrollBar* bar, int position, void (TForm1::*change)()) {
    const int before = bar->value();
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(position);
    }
    if (bar->value() != before) (this->*change)();
}

void TForm1::WallHeightChange() {
    Note("WallHeightChange");
    Workflow.MarkChanged();
    renderer.SetWallHeightValue(WallHeight->value());
    renderer.RescaleTexture();
    WallHeightLabel->setText(QString::number(renderer.WallHeightValue()));
    CreateWallSet->Execute();
}

void TForm1::WallThicknessChange() {
    Note("WallThicknessChange");
    Workflow.MarkChanged();
    renderer.SetWallThicknessValue(WallThickness->value());
    WallThicknessLabel->setText(QString::number(renderer.WallThicknessValue()));
    CreateWallSet->Execute();
}

void TForm1::WallShadowChange() {
    Note("WallShadowChange");
    Workflow.MarkChanged();
    renderer.SetShadowLengthValue(WallShadow->value());
    WallShadowLabel->setText(QString::number(renderer.ShadowLengthValue()));
    CreateWallSet->Execute();
}

// The scroll event comes before the new position is applied: it shows what
// the previous notification left, label first, then the strip.
void TForm1::WallHeightScroll() {
    Note("WallHeightScroll");
    WallHeightLabel->repaint();
    imgJunctionSet->repaint();
}

void TForm1::WallThicknessScroll() {
    Note("WallThicknessScroll");
    WallThicknessLabel->repaint();
    imgJunctionSet->repaint();
}

void TForm1::WallShadowScroll() {
    Note("WallShadowScroll");
    WallShadowLabel->repaint();
    imgJunctionSet->repaint();
}

void TForm1::ReSetDefaultsButtonClick() { ApplyDefaultSettings->Execute(); }

void TForm1::ApplyDefaultSettingsExecute() {
    const WallSettings defaults;
    renderer.SetTileSpacing(WallSettings::kTileSpacing);
    SetBarPosition(WallHeight, defaults.Height, &TForm1::WallHeightChange);
    SetBarPosition(WallThickness, defaults.Thickness, &TForm1::WallThicknessChange);
    renderer.SetWallHeightValue(defaults.Height);
    renderer.SetWallThicknessValue(defaults.Thickness);
    // Under No Shadows the shadow bar and S (0) stay as they are.
    if (mmNoShadows->isChecked()) return;
    SetBarPosition(WallShadow, defaults.ShadowLength, &TForm1::WallShadowChange);
    renderer.SetShadowLengthValue(defaults.ShadowLength);
}

void TForm1::ChooseShadowType(QAction* chosen) {
    Workflow.MarkChanged();
    mmNoShadows->setChecked(chosen == mmNoShadows);
    mmAdjacentWalls->setChecked(chosen == mmAdjacentWalls);
    mmStandAlone->setChecked(chosen == mmStandAlone);
    const bool withShadows = chosen != mmNoShadows;
    WallShadow->setEnabled(withShadows);
    WallShadowLabel->setEnabled(withShadows);
    Label3->setEnabled(withShadows);
    renderer.SetShadowLengthValue(withShadows ? WallShadow->value() : 0);
    CreateWallSet->Execute();
}

void TForm1::mmNoShadowsClick() { ChooseShadowType(mmNoShadows); }
void TForm1::mmAdjacentWallsClick() { ChooseShadowType(mmAdjacentWalls); }
void TForm1::mmStandAloneClick() { ChooseShadowType(mmStandAlone); }

// The rendering ignores the texture style; choosing it still marks the
// document changed and renders the set again.
void TForm1::ChooseTextureStyle(QAction* chosen) {
    Workflow.MarkChanged();
    mmExtruded->setChecked(chosen == mmExtruded);
    mmWrapAround->setChecked(chosen == mmWrapAround);
    CreateWallSet->Execute();
}

void TForm1::mmExtrudedClick() { ChooseTextureStyle(mmExtruded); }
void TForm1::mmWrapAroundClick() { ChooseTextureStyle(mmWrapAround); }

}  // namespace tesmoral
