// Speed of the render path: one full pass at the defaults and at the maximum
// settings for each shadow type, loading and scaling a large texture, and the
// floor that a pass cannot go below (clearing the five pass surfaces and
// copying fifteen tiles into the strip). Prints pass / floor at the end, from
// the CPU time per iteration (the median with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "bench/bench_texture.h"
#include "bench/ratio_reporter.h"
#include "render/renderer.h"

namespace {

using tesmoral::Cell;
using tesmoral::Colour;
using tesmoral::Picture;
using tesmoral::Renderer;
using tesmoral::ShadowType;
using tesmoral::Surface;

struct Settings {
    int h, t, s;
};
constexpr Settings kDefaults{64, 3, 32};
constexpr Settings kMaximum{132, 16, 132};

Picture MakeTexture(int w, int h) {
    Picture p;
    p.Width = w;
    p.Height = h;
    p.Pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Pixels[size_t(y) * size_t(w) + size_t(x)] = Colour((x * 37 + y * 11) * 0x010203 & 0xFFFFFF);
    return p;
}

// The state an open leaves, followed by one pass at the same settings, so
// that the measured passes start from what a pass leaves behind.
void Prepare(Renderer& r, Settings s, ShadowType type) {
    r.imgImported = MakeTexture(64, 64);
    tesmoral::ApplySettings(r, tesmoral::WallSettings{s.h, s.t, s.s, type});
    r.CreateWallSet();
}

// One measured pass, a function of its own so that callgrind can count it
// alone: --toggle-collect='*OnePass*'.
[[gnu::noinline]] void OnePass(Renderer& r) { r.CreateWallSet(); }

void BM_Pass(benchmark::State& state, Settings s, ShadowType type) {
    Renderer r;
    Prepare(r, s, type);
    for (auto _ : state) {
        OnePass(r);
        benchmark::DoNotOptimize(r.imgJunctionSet.CellAt(0, 0));
        benchmark::ClobberMemory();
    }
}

// The bytes a pass cannot avoid writing: the five pass surfaces cleared whole
// and fifteen tiles of the current size copied into the strip, in plain
// fills and row copies that know nothing of the renderer.
void BM_Floor(benchmark::State& state, Settings s) {
    Renderer r;
    Prepare(r, s, ShadowType::StandAlone);
    const int w = r.TileWidth(), v = r.TileHeight();
    const Surface& tile = r.FinalImage;
    Surface* surfaces[] = {&r.imgRFWall, &r.imgLFWall, &r.WorkImage, &r.FinalImage, &r.imgJunctionSet};
    Cell* strip = r.imgJunctionSet.Row(0);
    const size_t stripWidth = size_t(r.imgJunctionSet.Width());
    for (auto _ : state) {
        for (Surface* surface : surfaces) {
            const size_t cells = size_t(surface->Width()) * size_t(surface->Height());
            std::fill_n(surface->Row(0), cells, tesmoral::PlainCell(tesmoral::kWhite));
        }
        for (int k = 1; k <= 15; ++k) {
            const size_t left = size_t(k * 10 + (k - 1) * w);
            for (int y = 0; y <= v; ++y) std::copy_n(tile.Row(y), size_t(w), strip + size_t(y) * stripWidth + left);
        }
        benchmark::DoNotOptimize(strip);
        benchmark::ClobberMemory();
    }
}

// A 1024 x 1024 24-bit BMP file read into imgImported and scaled to 32 x 64.
void BM_LoadAndScale1024(benchmark::State& state) {
    const tesmoral::bench::TextureFile texture(1024, 1024);
    Renderer r;
    tesmoral::ApplySettings(r, tesmoral::WallSettings{});
    for (auto _ : state) {
        r.ConvertedDisplayHeight = 64;
        r.LoadTexture(texture.Path().string());
        benchmark::DoNotOptimize(r.imgConverted.CellAt(0, 0));
    }
}

// One wall-height step's rescaling (RescaleTexture, back and forth between
// H 63 and 64) of a texture of the given size and depth, next to the same
// picture drawn by Surface::StretchDraw, which is what a step cost before
// the texture remembered its column work.
struct TextureShape {
    int side, bpp;
};

Renderer& RendererWithTexture(TextureShape shape) {
    static std::map<std::pair<int, int>, std::unique_ptr<Renderer>> renderers;
    std::unique_ptr<Renderer>& r = renderers[{shape.side, shape.bpp}];
    if (!r) {
        const tesmoral::bench::TextureFile texture(shape.side, shape.side, shape.bpp);
        r = std::make_unique<Renderer>();
        r->LoadTexture(texture.Path().string());
    }
    return *r;
}

void BM_HeightStep(benchmark::State& state, TextureShape shape) {
    Renderer& r = RendererWithTexture(shape);
    int height = 64;
    for (auto _ : state) {
        height = height == 64 ? 63 : 64;
        // The window's bar step: only the height mirror changes.
        r.SetWallHeightValue(height);
        r.RescaleTexture();
        benchmark::DoNotOptimize(r.imgConverted.CellAt(0, 0));
    }
}

void BM_HeightStepByStretchDraw(benchmark::State& state, TextureShape shape) {
    Renderer& r = RendererWithTexture(shape);
    const tesmoral::Picture& picture = r.imgImported;
    int height = 64;
    for (auto _ : state) {
        height = height == 64 ? 63 : 64;
        r.imgConverted.StretchDraw(tesmoral::Rect{0, 0, 32, height}, picture);
        benchmark::DoNotOptimize(r.imgConverted.CellAt(0, 0));
    }
}

BENCHMARK_CAPTURE(BM_Pass, Defaults_StandAlone, kDefaults, ShadowType::StandAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pass, Defaults_AdjacentWalls, kDefaults, ShadowType::AdjacentWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pass, Defaults_NoShadows, kDefaults, ShadowType::NoShadows)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pass, Maximum_StandAlone, kMaximum, ShadowType::StandAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pass, Maximum_AdjacentWalls, kMaximum, ShadowType::AdjacentWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pass, Maximum_NoShadows, kMaximum, ShadowType::NoShadows)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor, Defaults, kDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor, Maximum, kMaximum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndScale1024)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStep, 64x64_1bit, TextureShape{64, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStep, 64x64_24bit, TextureShape{64, 24})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStep, 4096x4096_1bit, TextureShape{4096, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStep, 4096x4096_8bit, TextureShape{4096, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStep, 4096x4096_24bit, TextureShape{4096, 24})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStepByStretchDraw, 64x64_1bit, TextureShape{64, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStepByStretchDraw, 64x64_24bit, TextureShape{64, 24})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStepByStretchDraw, 4096x4096_1bit, TextureShape{4096, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStepByStretchDraw, 4096x4096_8bit, TextureShape{4096, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeightStepByStretchDraw, 4096x4096_24bit, TextureShape{4096, 24})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tesmoral::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nPass / floor (CPU time per iteration, same settings, same run):\n");
    for (const char* settings : {"Defaults", "Maximum"}) {
        const auto floor = reporter.Time(std::string("BM_Floor/") + settings);
        if (!floor || *floor <= 0) continue;
        for (const char* type : {"StandAlone", "AdjacentWalls", "NoShadows"}) {
            const auto pass = reporter.Time(std::string("BM_Pass/") + settings + "_" + type);
            if (!pass) continue;
            std::printf("  %-8s %-13s %8.1f us / %8.1f us = %.2f\n", settings, type, *pass, *floor, *pass / *floor);
        }
    }
    return reporter.AnyError() ? 1 : 0;
}
