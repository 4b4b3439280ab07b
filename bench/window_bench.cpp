// Speed of one scroll-bar step in the main window: the bar's new value runs
// its change handler (the mirror, the label, a full pass) and the preview
// strip is repainted at once, as the user sees it while dragging. Measured on
// the real window, offscreen, next to the pass alone on the same renderer at
// the same settings; prints step / pass at the end, from the CPU time per
// iteration (the median with --benchmark_repetitions). The same step with the
// room preview open (its default size, the built-in room at 1x, redrawn at
// once after every step) is measured side by side with the step without it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest/QTest>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/modal_runner.h"
#include "app/open_file_chooser.h"
#include "app/preview_strip.h"
#include "room/room_preview.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "engine/floor_plan.h"
#include "engine/room_draw_choice.h"
#include "bench/bench_texture.h"
#include "bench/ratio_reporter.h"
#include "dialogs/about_box.h"
#include "dialogs/message_boxes.h"
#include "dialogs/save_as_dialog.h"

namespace {

using tesmoral::Answer;
using tesmoral::FormSeams;
using tesmoral::TAboutBox;
using tesmoral::TForm1;
using tesmoral::TSaveAsDialog;

// No person at the keyboard: boxes keep their messages, the open dialog
// chooses the benchmark's texture, modal dialogs are cancelled.
class QuietBoxes : public tesmoral::MessageBoxes {
public:
    void Notice(const QString& text) override { messages += text + QStringLiteral("; "); }
    Answer Confirm(const QString& text, bool) override {
        messages += text + QStringLiteral("; ");
        return Answer::No;
    }
    void Error(const QString& message) override { messages += message + QStringLiteral("; "); }
    QString messages;
};

class TextureChooser : public tesmoral::OpenFileChooser {
public:
    explicit TextureChooser(QString path) : path_(std::move(path)) {}
    std::optional<QString> Choose(QWidget*) override { return path_; }

private:
    QString path_;
};

class CancelModal : public tesmoral::ModalRunner {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

// The program's three windows with a texture open, shown offscreen.
class Window {
public:
    explicit Window(const QString& texturePath)
        : chooser_(texturePath), form_(FormSeams{&boxes_, &chooser_, &modal_}), saveAs_(boxes_) {
        form_.SetDialogs(&saveAs_, &about_);
        form_.show();
        if (!QTest::qWaitForWindowActive(&form_)) boxes_.messages += QStringLiteral("the window never became active; ");
        form_.mmOpen->trigger();
    }

    TForm1& Form() { return form_; }
    // Empty while nothing went wrong.
    QString Trouble() const { return boxes_.messages; }

private:
    QuietBoxes boxes_;
    TextureChooser chooser_;
    CancelModal modal_;
    TForm1 form_;
    TSaveAsDialog saveAs_;
    TAboutBox about_;
};

Window* theWindow = nullptr;

struct Settings {
    int h, t, s;
};
constexpr Settings kDefaults{64, 3, 32};
constexpr Settings kMaximum{132, 16, 132};

// Moves the three bars as a user would; each move that changes a value runs
// a pass.
void Apply(TForm1& form, Settings s) {
    form.WallHeight->setValue(s.h);
    form.WallThickness->setValue(s.t);
    form.WallShadow->setValue(s.s);
    QCoreApplication::processEvents();
}

bool Ready(benchmark::State& state, Settings s) {
    Apply(theWindow->Form(), s);
    if (!theWindow->Trouble().isEmpty()) {
        state.SkipWithError(theWindow->Trouble().toStdString().c_str());
        return false;
    }
    return true;
}

// The pass alone, on the window's own renderer.
void BM_Pass(benchmark::State& state, Settings s) {
    if (!Ready(state, s)) return;
    TForm1& form = theWindow->Form();
    for (auto _ : state) {
        form.renderer.CreateWallSet();
        benchmark::DoNotOptimize(form.renderer.imgJunctionSet.CellAt(0, 0));
    }
}

// One step of the wall height bar, back and forth between H - 1 and H: the
// change handler (mirror, rescaled texture, label, pass) and the repaint of
// the strip (with the label), done at once rather than left to the event
// loop. With withBar the scroll bar's own redraw is counted too; without it
// the bar's updates are off while it is measured, since that redraw is the
// toolkit drawing a standard control, the same in any program. With withRoom
// the room preview is open, and its repaint that the pass asks for is run at
// once, as the event loop runs it right after the step. With lowWalls the
// room shows its walls low (View > Low Walls While Editing), which renders
// the low twins of the tiles on every step as well.
void ScrollStep(benchmark::State& state, Settings s, bool withBar, bool withRoom = false, bool lowWalls = false) {
    if (!Ready(state, s)) return;
    TForm1& form = theWindow->Form();
    tesmoral::RoomView* room = form.RoomPreview->View;
    form.RoomPreview->mmLowWalls->setChecked(lowWalls);
    if (withRoom) {
        form.RoomPreview->ShowRoom();
        if (!QTest::qWaitForWindowExposed(form.RoomPreview)) {
            state.SkipWithError("the room preview did not appear");
            return;
        }
        QCoreApplication::processEvents();
    }
    form.WallHeight->setUpdatesEnabled(withBar);
    const int before = form.imgJunctionSet->PaintCount();
    const int roomBefore = room->PaintCount();
    int height = s.h;
    for (auto _ : state) {
        height = height == s.h ? s.h - 1 : s.h;
        form.WallHeight->setValue(height);
        form.imgJunctionSet->repaint();
        // The room's repaint as the event loop runs it next: the part that changed.
        if (withRoom) QCoreApplication::sendPostedEvents(form.RoomPreview, QEvent::UpdateRequest);
    }
    form.WallHeight->setUpdatesEnabled(true);
    if (form.imgJunctionSet->PaintCount() - before < int(state.iterations()))
        state.SkipWithError("the strip was not repainted on every step");
    if (withRoom && room->PaintCount() - roomBefore < int(state.iterations()))
        state.SkipWithError("the room was not repainted on every step");
    if (withRoom) form.RoomPreview->hide();
    form.RoomPreview->mmLowWalls->setChecked(false);
    QCoreApplication::processEvents();
}

void BM_ScrollStep(benchmark::State& state, Settings s) { ScrollStep(state, s, false); }

// The wall-height step with a room view of 1920 x 1080 pixels open, filled
// with room: a plan of 4 x 4 built-in rooms side by side, scrolled to its
// middle. The goal: at the maximum settings, at most an eighth of a 60 Hz
// frame (2.08 ms of CPU time) with the portable way of drawing forced
// (TESMORAL_SIMD=portable); the label names the way that ran.
// The same with a furnished room (FullHDKit): 3 x 4 copies of a plan of two
// rooms with floor, two doorways and two windows each way, whole or cut away.
enum class Furnishing { WallsOnly, Kit, KitCutAway };

constexpr const char* kFurnishedRoom =
    "############\n"
    "#....#.....#\n"
    "#....W.....#\n"
    "D....#.....W\n"
    "#....D.....#\n"
    "#....#.....#\n"
    "###D####W###\n"
    " .......... \n";

void RoomStepFullHD(benchmark::State& state, Settings s, Furnishing furnishing) {
    if (!Ready(state, s)) return;
    TForm1& form = theWindow->Form();
    tesmoral::TRoomPreview* preview = form.RoomPreview;
    const tesmoral::engine::FloorPlan room = tesmoral::engine::BuiltInRoom();
    tesmoral::engine::FloorPlan plan;
    if (furnishing == Furnishing::WallsOnly) {
        plan = tesmoral::engine::FloorPlan(room.Width * 4, room.Height * 4);
        for (int y = 0; y < plan.Height; ++y)
            for (int x = 0; x < plan.Width; ++x) plan.SetWall(x, y, room.IsWall(x % room.Width, y % room.Height));
    } else {
        const tesmoral::engine::FloorPlan kit = *tesmoral::engine::ParseFloorPlan(kFurnishedRoom).Plan;
        plan = tesmoral::engine::FloorPlan(kit.Width * 3, kit.Height * 4);
        for (int y = 0; y < plan.Height; ++y)
            for (int x = 0; x < plan.Width; ++x) plan.SetKind(x, y, kit.KindAt(x % kit.Width, y % kit.Height));
    }
    preview->mmCutAway->setChecked(furnishing == Furnishing::KitCutAway);
    preview->View->SetGrid(tesmoral::SandboxGrid(plan));
    preview->ShowRoom();
    if (!QTest::qWaitForWindowExposed(preview)) {
        state.SkipWithError("the room preview did not appear");
        return;
    }
    // The window grown until its view port is 1920 x 1080.
    const QSize port = preview->RoomScrollBox->viewport()->size();
    preview->resize(preview->size() + QSize(1920, 1080) - port);
    QCoreApplication::processEvents();
    QScrollBar* h = preview->RoomScrollBox->horizontalScrollBar();
    QScrollBar* v = preview->RoomScrollBox->verticalScrollBar();
    h->setValue((h->minimum() + h->maximum()) / 2);
    v->setValue((v->minimum() + v->maximum()) / 2);
    QCoreApplication::processEvents();
    if (preview->RoomScrollBox->viewport()->size() != QSize(1920, 1080)) {
        state.SkipWithError("the room view port is not 1920 x 1080 on this screen");
        return;
    }
    ScrollStep(state, s, false, true);
    preview->mmCutAway->setChecked(false);
    preview->View->SetGrid(tesmoral::SandboxGrid(room));
    preview->resize(640, 480);
    state.SetLabel(tesmoral::engine::ChosenRoomDraw() == tesmoral::engine::RoomDrawWay::Portable ? "portable"
                                                                                                  : "wide");
}
void BM_ScrollStepRoomFullHD(benchmark::State& state, Settings s) { RoomStepFullHD(state, s, Furnishing::WallsOnly); }
void BM_ScrollStepRoomFullHDKit(benchmark::State& state, Settings s) { RoomStepFullHD(state, s, Furnishing::Kit); }
void BM_ScrollStepRoomFullHDCutAway(benchmark::State& state, Settings s) {
    RoomStepFullHD(state, s, Furnishing::KitCutAway);
}
void BM_ScrollStepRoom(benchmark::State& state, Settings s) { ScrollStep(state, s, false, true); }
void BM_ScrollStepWithBarRoom(benchmark::State& state, Settings s) { ScrollStep(state, s, true, true); }
void BM_ScrollStepRoomLowWalls(benchmark::State& state, Settings s) { ScrollStep(state, s, false, true, true); }

// The same step at the defaults with other textures open, side by side: a
// 4096 x 4096 texture of any depth should cost a step about what a 64 x 64
// one does. Each texture has a window of its own (made in main).
struct TextureShape {
    int side, bpp;
};
constexpr TextureShape kTextureShapes[] = {{64, 1}, {64, 24}, {4096, 1}, {4096, 8}, {4096, 24}};
std::map<std::pair<int, int>, Window*> textureWindows;

void BM_TextureStep(benchmark::State& state, TextureShape shape) {
    Window* const main = theWindow;
    theWindow = textureWindows.at({shape.side, shape.bpp});
    ScrollStep(state, kDefaults, false);
    theWindow = main;
}

// The parts of a step: the repaint of the strip alone, with nothing changed.
void BM_StripRepaint(benchmark::State& state, Settings s) {
    if (!Ready(state, s)) return;
    TForm1& form = theWindow->Form();
    for (auto _ : state) form.imgJunctionSet->repaint();
}
void BM_ScrollStepWithBar(benchmark::State& state, Settings s) { ScrollStep(state, s, true); }

// The room preview repainted whole with nothing changed: floor, walls, the
// copy to the screen.
void BM_RoomRepaint(benchmark::State& state, Settings s) {
    if (!Ready(state, s)) return;
    TForm1& form = theWindow->Form();
    form.RoomPreview->ShowRoom();
    if (!QTest::qWaitForWindowExposed(form.RoomPreview)) {
        state.SkipWithError("the room preview did not appear");
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) form.RoomPreview->View->repaint();
    form.RoomPreview->hide();
    QCoreApplication::processEvents();
}

// Qt's raster engine may hand large fills to its thread pool, so the CPU time
// is taken for the whole process.
BENCHMARK_CAPTURE(BM_Pass, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStep, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_StripRepaint, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepWithBar, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_TextureStep, 64x64_1bit, TextureShape{64, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_TextureStep, 64x64_24bit, TextureShape{64, 24})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_TextureStep, 4096x4096_1bit, TextureShape{4096, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_TextureStep, 4096x4096_8bit, TextureShape{4096, 8})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_TextureStep, 4096x4096_24bit, TextureShape{4096, 24})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_RoomRepaint, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoom, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepWithBarRoom, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Pass, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStep, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepWithBar, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_RoomRepaint, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoom, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepWithBarRoom, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomLowWalls, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomLowWalls, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomFullHD, Defaults, kDefaults)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomFullHD, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomFullHDKit, Maximum, kMaximum)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_ScrollStepRoomFullHDCutAway, Maximum, kMaximum)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesmoral"));
    // The window remembers the folder of the texture it opens; keep that out
    // of the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const tesmoral::bench::TextureFile texture(64, 64);
    auto window = std::make_unique<Window>(QString::fromStdString(texture.Path().string()));
    theWindow = window.get();
    std::vector<std::pair<std::unique_ptr<tesmoral::bench::TextureFile>, std::unique_ptr<Window>>> others;
    for (const TextureShape shape : kTextureShapes) {
        auto file = std::make_unique<tesmoral::bench::TextureFile>(shape.side, shape.side, shape.bpp);
        auto other = std::make_unique<Window>(QString::fromStdString(file->Path().string()));
        textureWindows[{shape.side, shape.bpp}] = other.get();
        others.emplace_back(std::move(file), std::move(other));
    }

    tesmoral::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    theWindow = nullptr;
    window.reset();
    textureWindows.clear();
    others.clear();

    std::printf("\nScroll-bar step / pass (CPU time per iteration, same settings, same run):\n");
    for (const char* settings : {"Defaults", "Maximum"}) {
        const auto pass = reporter.Time(std::string("BM_Pass/") + settings + "/process_time");
        if (!pass || *pass <= 0) continue;
        for (const char* step : {"BM_ScrollStep", "BM_ScrollStepWithBar"}) {
            const auto time = reporter.Time(std::string(step) + "/" + settings + "/process_time");
            if (!time) continue;
            std::printf("  %-8s %-20s %8.1f us / %8.1f us = %.2f\n", settings, step + 3, *time, *pass, *time / *pass);
        }
    }
    std::printf("\nWall height step at the defaults by texture (CPU time per iteration):\n");
    for (const TextureShape shape : kTextureShapes) {
        const std::string name = std::to_string(shape.side) + "x" + std::to_string(shape.side) + "_" +
                                 std::to_string(shape.bpp) + "bit";
        const auto time = reporter.Time("BM_TextureStep/" + name + "/process_time");
        if (time) std::printf("  %-18s %8.1f us\n", name.c_str(), *time);
    }
    std::printf("\nWall height step with a 1920 x 1080 room view open (goal at the maximum: 2080 us):\n");
    for (const char* settings : {"Defaults", "Maximum"}) {
        const auto time = reporter.Time(std::string("BM_ScrollStepRoomFullHD/") + settings + "/process_time");
        if (time) std::printf("  %-8s %8.1f us\n", settings, *time);
    }
    std::printf("\nScroll-bar step with the room preview open / the same step without it:\n");
    for (const char* settings : {"Defaults", "Maximum"}) {
        for (const char* step : {"BM_ScrollStep", "BM_ScrollStepWithBar"}) {
            const auto without = reporter.Time(std::string(step) + "/" + settings + "/process_time");
            const auto with = reporter.Time(std::string(step) + "Room/" + settings + "/process_time");
            if (!without || !with || *without <= 0) continue;
            std::printf("  %-8s %-20s %8.1f us / %8.1f us = %.2f\n", settings, step + 3, *with, *without,
                        *with / *without);
        }
    }
    return reporter.AnyError() ? 1 : 0;
}
