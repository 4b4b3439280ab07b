// Speed of the render path: one full pass at the defaults and at the maximum
// settings for each shadow type, loading and scaling a large texture, and the
// floor that a pass cannot go below (clearing the five pass surfaces and
// copying fifteen tiles into the strip). Prints pass / floor at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "render/renderer.h"

namespace {

using tesmoral::Colour;
using tesmoral::Picture;
using tesmoral::Rect;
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
        for (int x = 0; x < w; ++x) p.Pixels[size_t(y) * size_t(w) + size_t(x)] = Colour((x * 37 + y * 11) * 0x010203 & 0xFFFFFF);
    return p;
}

void Prepare(Renderer& r, Settings s, ShadowType type) {
    r.imgImported = MakeTexture(64, 64);
    r.TileSpacing = 10;
    r.WallHeightValue = s.h;
    r.WallThicknessValue = s.t;
    r.WallHeightPosition = s.h;
    r.WallThicknessPosition = s.t;
    r.Shadows = type;
    r.ShadowLengthValue = type == ShadowType::NoShadows ? 0 : s.s;
    r.RescaleTexture();
}

void BM_Pass(benchmark::State& state, Settings s, ShadowType type) {
    Renderer r;
    Prepare(r, s, type);
    for (auto _ : state) {
        r.CreateWallSet();
        benchmark::DoNotOptimize(r.imgJunctionSet.Row(0));
    }
}

// The bytes a pass cannot avoid writing: the five pass surfaces cleared and
// fifteen tiles of the current size copied into the strip.
void BM_Floor(benchmark::State& state, Settings s) {
    Renderer r;
    Prepare(r, s, ShadowType::StandAlone);
    r.CreateWallSet();
    const int w = r.TileWidth, v = r.TileHeight;
    Surface* surfaces[] = {&r.imgRFWall, &r.imgLFWall, &r.WorkImage, &r.FinalImage, &r.imgJunctionSet};
    for (auto _ : state) {
        for (Surface* surface : surfaces) {
            surface->SetBrushColor(tesmoral::kWhite);
            surface->FillRect(surface->ClientRect());
        }
        for (int k = 1; k <= 15; ++k) {
            const Rect tile{0, 0, w, v + 1};
            const Rect slot{k * 10 + (k - 1) * w, 0, k * w + k * 10, v + 1};
            r.imgJunctionSet.CopyRect(slot, r.FinalImage, tile);
        }
        benchmark::DoNotOptimize(r.imgJunctionSet.Row(0));
    }
}

void BM_LoadAndScale1024(benchmark::State& state) {
    const int n = 1024;
    const int rowBytes = n * 3;
    std::vector<unsigned char> file(54 + size_t(rowBytes) * n);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + size_t(i)] = (unsigned char)(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, n);
    put32(22, n);
    file[26] = 1;
    file[28] = 24;
    for (size_t i = 54; i < file.size(); ++i) file[i] = (unsigned char)(i * 7);
    const auto path = std::filesystem::temp_directory_path() / "tesmoral-bench-1024.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    Renderer r;
    r.WallHeightValue = 64;
    for (auto _ : state) {
        r.ConvertedDisplayHeight = 64;
        r.LoadTexture(path.string());
        benchmark::DoNotOptimize(r.imgConverted.Row(0));
    }
    std::filesystem::remove(path);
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

// Collects the mean time per iteration of every run so that main can print
// the ratio of each pass to the floor of the same settings.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nPass / floor (same settings, same run):\n");
    for (const char* settings : {"Defaults", "Maximum"}) {
        const auto floor = reporter.times.find(std::string("BM_Floor/") + settings);
        if (floor == reporter.times.end() || floor->second <= 0) continue;
        for (const char* type : {"StandAlone", "AdjacentWalls", "NoShadows"}) {
            const auto pass = reporter.times.find(std::string("BM_Pass/") + settings + "_" + type);
            if (pass == reporter.times.end()) continue;
            std::printf("  %-8s %-13s %8.1f us / %8.1f us = %.2f\n", settings, type, pass->second, floor->second,
                        pass->second / floor->second);
        }
    }
    return 0;
}
