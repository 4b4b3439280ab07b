/*
 * Compares the real window with the state the model expects and describes what differs, an empty
 * list meaning a match. CheckWindow gathers its differences in one pass, while the two pixel
 * checks stop at the first wrong pixel. They form a chain: CheckStrip holds the renderer's strip
 * against a reference drawing, and CheckDisplay holds the screen against that same strip. A fault
 * in drawing and a fault in showing the picture are therefore reported apart.
 */
#include "tests/app/monkey_checks.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/form1.h"
#include "app/preview_strip.h"
#include "app/taction.h"
#include "dialogs/save_as_dialog.h"
#include "tests/app/monkey_reference.h"

namespace tesmoral::testkit {

namespace {

// Collects one sentence per mismatch, such as "WallHeight position is 5, expected 7". Show has
// overloads for bool, int and QString, so other types need a cast or an overload. A plain string
// literal would be shown as a bool, because C++ prefers that conversion of a pointer to building a
// QString.
class Differences {
public:
    template <class A, class B>
    void Same(const char* what, const A& actual, const B& expected) {
        if (actual == expected) return;
        list.push_back(std::string(what) + " is " + Show(actual) + ", expected " + Show(expected));
    }
    std::vector<std::string> list;

private:
    static std::string Show(bool v) { return v ? "true" : "false"; }
    static std::string Show(int v) { return std::to_string(v); }
    static std::string Show(const QString& v) { return "\"" + v.toStdString() + "\""; }
};

// The index order is shared with the bars and labels arrays and with the model's position and
// label arrays.
const char* BarName(size_t i) { return i == 0 ? "WallHeight" : i == 1 ? "WallThickness" : "WallShadow"; }

}  // namespace

std::vector<std::string> CheckWindow(const TForm1& form, const TSaveAsDialog& dialog, const ModelState& s) {
    Differences d;
    d.Same("the window's visibility", form.isVisible(), s.alive);
    // Tests a rule between two of the window's own values without the model: while nothing is
    // modified, CanProceed must be 1. It catches a breach even if the model has made the same
    // mistake.
    if (form.Workflow.Modified() == 0 && form.Workflow.CanProceed() != 1)
        d.list.push_back("Modified is 0 while CanProceed is " + std::to_string(form.Workflow.CanProceed()));
    d.Same("Modified", form.Workflow.Modified(), s.Modified);
    d.Same("CanProceed", form.Workflow.CanProceed(), s.CanProceed);
    // The model holds no value for this one; it has to be back at 0 whenever no action is running.
    d.Same("SavingSet between actions", form.Workflow.SavingSet(), 0);

    d.Same("SaveSelection enabled", form.SaveSelection->isEnabled(), s.commands);
    d.Same("CloseFile enabled", form.CloseFile->isEnabled(), s.commands);
    d.Same("\"&Save...\" enabled", form.mmSave->isEnabled(), s.commands);
    d.Same("\"&Close\" enabled", form.mmClose->isEnabled(), s.commands);
    d.Same("the save speed button enabled", form.sbSaveFile->isEnabled(), s.commands);
    d.Same("the Options menu enabled", form.mmOptions->menuAction()->isEnabled(), s.commands);
    d.Same("AdjustmentPanel enabled", form.AdjustmentPanel->isEnabled(), s.panel);
    d.Same("ReSetDefaultsButton enabled", form.ReSetDefaultsButton->isEnabled(), s.panel);
    d.Same("\"&Open...\" enabled", form.mmOpen->isEnabled(), true);
    d.Same("\"E&xit\" enabled", form.mmExit->isEnabled(), true);

    const QScrollBar* bars[] = {form.WallHeight, form.WallThickness, form.WallShadow};
    const QLabel* labels[] = {form.WallHeightLabel, form.WallThicknessLabel, form.WallShadowLabel};
    for (size_t i = 0; i < 3; ++i) {
        // The temporary name lives until the end of the statement, and Same copies it into the
        // message, so passing its c_str() is sound.
        d.Same((std::string(BarName(i)) + " position").c_str(), bars[i]->value(), s.position[i]);
        d.Same((std::string(BarName(i)) + " value label").c_str(), labels[i]->text(), s.label[i]);
    }
    const bool withShadows = s.shadows != ShadowType::NoShadows;
    // isEnabledTo leaves the panel's own state out. Plain isEnabled would be false whenever the
    // panel is greyed and would hide whether the shadow controls themselves follow the shadow
    // type.
    d.Same("WallShadow's own enabled state", form.WallShadow->isEnabledTo(form.AdjustmentPanel), withShadows);
    d.Same("WallShadowLabel's own enabled state", form.WallShadowLabel->isEnabledTo(form.AdjustmentPanel), withShadows);
    d.Same("Label3's own enabled state", form.Label3->isEnabledTo(form.AdjustmentPanel), withShadows);

    const Renderer& r = form.renderer;
    d.Same("H", int(r.WallHeightValue()), s.H);
    d.Same("T", int(r.WallThicknessValue()), s.T);
    d.Same("S", int(r.ShadowLengthValue()), s.S);
    d.Same("TileSpacing", int(r.TileSpacing()), s.spacing);

    d.Same("\"&No Shadows\" checked", form.mmNoShadows->isChecked(), s.shadows == ShadowType::NoShadows);
    d.Same("\"Adjacent &Walls\" checked", form.mmAdjacentWalls->isChecked(), s.shadows == ShadowType::AdjacentWalls);
    d.Same("\"Stand &Alone\" checked", form.mmStandAlone->isChecked(), s.shadows == ShadowType::StandAlone);
    d.Same("\"&Extruded\" checked", form.mmExtruded->isChecked(), true);
    d.Same("\"&Wrap Around\" checked", form.mmWrapAround->isChecked(), false);
    d.Same("\"&Wrap Around\" enabled", form.mmWrapAround->isEnabled(), false);

    d.Same("CurrentFileName", form.Workflow.CurrentFileName(), s.CurrentFileName);
    d.Same("SaveFolder", form.Workflow.SaveFolder(), s.SaveFolder);
    // A positive scrollRange is the expected width itself. Otherwise the width follows the strip
    // as it is now, so a strip 600 wide gives 608.
    const int range = s.scrollRange > 0 ? s.scrollRange : 8 + r.imgJunctionSet.Width();
    d.Same("the preview strip's scroll range", form.ScrollBox1->widget()->width(), range);

    // The expectation comes from the dialog's own ticks and not from the model: OK must be enabled
    // exactly when at least one tile is ticked.
    bool anyTicked = false;
    for (bool tick : dialog.Ticks()) anyTicked = anyTicked || tick;
    d.Same("the save dialog's OK enabled", dialog.OKBtn->isEnabled(), anyTicked);
    return d.list;
}

std::vector<std::string> CheckStrip(const TForm1& form, const ModelState& s, ReferenceRenderer& reference) {
    const Surface& strip = form.renderer.imgJunctionSet;
    // Stays null for a white strip, so the reference is not asked to draw. That works because
    // drawn is then 0 and the loops below do not read want.
    const Surface* expected = s.strip.white ? nullptr : &reference.Strip(s.strip.inputs);
    // After a pass that stopped on tile k, the slots from k + 1 on stay white.
    const RenderInputs& in = s.strip.inputs;
    const int32_t width = strip.Width();
    // The number of columns taken from the reference; the rest must be white. Stopping at tile 2
    // with T 10, S 5 and spacing 5 gives 2 * (20 + 5 + 35 + 5) = 130 columns, cut to the strip's
    // width if that is smaller.
    const int32_t drawn = s.strip.white                ? 0
                          : s.strip.upTo == kTileCount ? width
                                                       : std::min(width, s.strip.upTo * (2 * in.T + in.S + 35 + in.spacing));
    // The loop runs over the size of the window's strip, so the reference must have at least as
    // many rows and columns.
    for (int32_t y = 0; y < strip.Height(); ++y) {
        const Cell* row = strip.Row(y);
        const Cell* want = expected != nullptr ? expected->Row(y) : nullptr;
        bool same = true;
        for (int32_t x = 0; x < drawn; ++x) same &= ColourOf(row[x]) == ColourOf(want[x]);
        for (int32_t x = drawn; x < width; ++x) same &= ColourOf(row[x]) == kWhite;
        if (same) continue;
        // Reached only for a row known to differ. Going through it again finds the leftmost wrong
        // pixel to report.
        for (int32_t x = 0; x < width; ++x) {
            const Colour w = x < drawn ? ColourOf(want[x]) : kWhite;
            if (ColourOf(row[x]) == w) continue;
            char text[160];
            std::snprintf(text, sizeof text, "the preview strip differs at (%d, %d): 0x%06X, expected 0x%06X%s", int(x),
                          int(y), unsigned(ColourOf(row[x])), unsigned(w),
                          s.strip.white ? " (white)" : x < drawn ? "" : " (white after the failing tile)");
            return {text};
        }
    }
    return {};
}

std::vector<std::string> CheckDisplay(TForm1& form) {
    const QImage shown = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QWidget* viewport = form.ScrollBox1->viewport();
    // Both rectangles are expressed in the window's coordinates, which are also those of the
    // grabbed image. This relies on one image pixel per window coordinate, that is, on an unscaled
    // screen.
    const QRect visible(viewport->mapTo(&form, QPoint(0, 0)), viewport->size());
    // Scrolling moves this origin to the left, possibly below 0. With the origin at x -90, screen
    // column 10 shows strip column 10 - (-90) = 100.
    const QPoint origin = form.imgJunctionSet->mapTo(&form, QPoint(0, 0));
    const Surface& strip = form.renderer.imgJunctionSet;
    const QRect area = visible & QRect(origin, QSize(strip.Width(), strip.Height())) & shown.rect();
    // An empty overlap counts as a failure, since otherwise a strip that is not on show would pass
    // without a single pixel compared.
    if (area.isEmpty()) return {"the preview strip cannot be seen"};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const Colour want = strip.Pixel(x - origin.x(), y - origin.y());
            // RGB32 pixels carry a filled top byte, which is masked off so that just the colour is
            // compared.
            if ((line[x] & 0xFFFFFFu) == want) continue;
            char text[160];
            std::snprintf(text, sizeof text, "the screen shows 0x%06X at strip pixel (%d, %d), the strip holds 0x%06X",
                          unsigned(line[x] & 0xFFFFFFu), x - origin.x(), y - origin.y(), unsigned(want));
            return {text};
        }
    }
    return {};
}

}  // namespace tesmoral::testkit
