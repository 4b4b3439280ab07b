// Speed of the engine output. Side by side in one run: the exporter as a user
// runs it, BMP tiles against the full engine export (PNG tiles on the shared
// canvas, Tiled tileset and map, Godot tile set, atlas and scene, room
// preview), and
// the parts the time goes to: starting the process, writing one file (the
// tile writer flushes each file to the disk before it replaces the old one),
// the same bytes without the flush, PNG encoding at several zlib levels and
// filter choices, cutting the tile sheet, and composing the room, which the
// window does after every scroll-bar pass. Prints engine / BMP at the end,
// from the wall-clock time per iteration (the median with
// --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/engine_atlas.h"
#include "engine/engine_export.h"
#include "engine/floor_plan.h"
#include "engine/png_encoder.h"
#include "engine/room_compositor.h"
#include "engine/room_draw_choice.h"
#include "engine/room_layout.h"
#include "engine/room_rows.h"
#include "engine/tile_sheet.h"
#include "render/renderer.h"
#include "render/tile_set.h"
#include "render/tile_file.h"
#include "render/wall_settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tesmoral::CaptureTileSet;
using tesmoral::RenderedTileSet;
using tesmoral::Renderer;
using tesmoral::ShadowType;
using tesmoral::WallSettings;
namespace engine = tesmoral::engine;

// A folder for the files, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("tesmoral-engine-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

// Runs the exporter with its output thrown away; false when it fails.
bool RunExporter(const std::vector<std::string>& args) {
    std::vector<std::string> strings{TESMORAL_EXPORT_EXE};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> ExportArgs(const std::string& kind) {
    const std::string out = Scratch().File(kind);
    std::vector<std::string> args{TESMORAL_SAMPLE_TEXTURE, "--out", out};
    if (kind == "engine") {
        args.insert(args.end(), {"--format", "png", "--tileset", out + "/walls.tsx", "--example-map",
                                 out + "/room.tmx", "--godot", out + "/walls.tres", "--godot-scene", out + "/room.tscn",
                                 "--preview", out + "/room.png"});
    } else if (kind == "png") {
        args.insert(args.end(), {"--format", "png"});
    } else if (kind == "help") {
        args = {"--help"};
    }
    return args;
}

// One exporter run at the defaults on the sample texture.
void BM_Export(benchmark::State& state, const std::string& kind) {
    const std::vector<std::string> args = ExportArgs(kind);
    for (auto _ : state) {
        if (!RunExporter(args)) {
            state.SkipWithError("tesmoral-export failed");
            break;
        }
    }
}

// The times of BM_ExportPair's runs, over all its repetitions.
struct PairTimes {
    std::vector<double> Bmp;
    std::vector<double> Engine;
};
PairTimes& ExportPairTimes() {
    static PairTimes times;
    return times;
}

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The BMP export and the engine export by turns, so that both meet the same
// load on the machine (BM_Export runs one many times, then the other): each
// iteration is one of each, and the counters are the medians of each.
void BM_ExportPair(benchmark::State& state) {
    const std::vector<std::string> bmpArgs = ExportArgs("bmp");
    const std::vector<std::string> engineArgs = ExportArgs("engine");
    PairTimes& times = ExportPairTimes();
    const auto timed = [](const std::vector<std::string>& args, std::vector<double>& into) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = RunExporter(args);
        into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return ran;
    };
    for (auto _ : state) {
        if (!timed(bmpArgs, times.Bmp) || !timed(engineArgs, times.Engine)) {
            state.SkipWithError("tesmoral-export failed");
            break;
        }
    }
    if (!times.Bmp.empty() && !times.Engine.empty()) {
        state.counters["bmp_ms"] = MedianOf(times.Bmp);
        state.counters["engine_ms"] = MedianOf(times.Engine);
        state.counters["ratio"] = MedianOf(times.Engine) / MedianOf(times.Bmp);
    }
}

std::unique_ptr<Renderer> Rendered(const WallSettings& settings) {
    auto renderer = std::make_unique<Renderer>();
    renderer->LoadTexture(TESMORAL_SAMPLE_TEXTURE);
    ApplySettings(*renderer, settings);
    renderer->CreateWallSet();
    return renderer;
}

WallSettings Maximum() {
    WallSettings s;
    s.Height = WallSettings::kMaxHeight;
    s.Thickness = WallSettings::kMaxThickness;
    s.ShadowLength = WallSettings::kMaxShadowLength;
    return s;
}

// One tile file's worth of bytes written as the tiles are: to a temporary
// file, flushed to the disk, renamed over the target.
void BM_WriteTileFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes(18094, 0x5A);
    const std::string path = Scratch().File("one.bmp");
    for (auto _ : state) tesmoral::WriteTileFile(path, bytes);
}

// The same bytes without the flush.
void BM_WriteUnflushed(benchmark::State& state) {
    const std::vector<uint8_t> bytes(18094, 0x5A);
    const std::string path = Scratch().File("two.bmp");
    for (auto _ : state) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
}

// The fifteen tiles of the defaults encoded as PNG.
void BM_EncodeTiles(benchmark::State& state, engine::PngEncoding encoding) {
    const engine::TileSheet sheet = engine::MakeTileSheet(CaptureTileSet(*Rendered(WallSettings{})));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int k = 1; k <= tesmoral::kTileCount; ++k) bytes += engine::EncodePng(sheet.Tile(k), encoding).size();
    }
    state.counters["bytes"] = double(bytes);
}

// The engine atlas of the defaults' whole kit: its rows alone, or encoded.
void BM_EncodeAtlas(benchmark::State& state, bool encode) {
    const tesmoral::KitOptions kit;
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(WallSettings{}), kit);
    const int32_t width = engine::AtlasWidth(tiles.Canvas());
    const int32_t height = engine::AtlasHeight(tiles.Canvas());
    const engine::PngRowSource rows = [&](int32_t y, uint8_t* row) { engine::PutAtlasRow(tiles, y, row); };
    std::vector<uint8_t> row(size_t(width) * 4);
    size_t bytes = 0;
    for (auto _ : state) {
        if (encode) {
            bytes = engine::EncodePngRows(width, height, rows).size();
        } else {
            for (int32_t y = 0; y < height; ++y) {
                std::fill(row.begin(), row.end(), uint8_t{0});
                rows(y, row.data());
            }
            benchmark::DoNotOptimize(row.data());
        }
    }
    state.counters["bytes"] = double(bytes);
}

// The built-in room's picture at the defaults: its rows alone, or encoded.
void BM_EncodeRoom(benchmark::State& state, bool encode) {
    const tesmoral::KitOptions kit;
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(WallSettings{}), kit);
    size_t bytes = 0;
    for (auto _ : state) {
        engine::RoomRows room(tiles, engine::BuiltInRoom());
        const engine::PngRowSource rows = [&](int32_t y, uint8_t* row) { room.Put(y, row); };
        if (encode) {
            bytes = engine::EncodePngRows(room.Width(), room.Height(), rows).size();
        } else {
            std::vector<uint8_t> row(size_t(room.Width()) * 4);
            for (int32_t y = 0; y < room.Height(); ++y) {
                std::fill(row.begin(), row.end(), uint8_t{0});
                rows(y, row.data());
            }
            benchmark::DoNotOptimize(row.data());
        }
    }
    state.counters["bytes"] = double(bytes);
}

void BM_MakeTileSheet(benchmark::State& state, WallSettings settings) {
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(settings));
    for (auto _ : state) benchmark::DoNotOptimize(engine::MakeTileSheet(tiles).Tiles[0].Pixels.data());
}

// What the window does after every pass while the room is shown: the tiles
// of the pass taken from the renderer as a value.
void BM_CaptureTileSet(benchmark::State& state, WallSettings settings) {
    const auto renderer = Rendered(settings);
    for (auto _ : state) benchmark::DoNotOptimize(CaptureTileSet(*renderer).Serial());
}

// A whole room picture from a tile set: cut the sheet, compose.
void BM_ComposeRoom(benchmark::State& state, WallSettings settings, int rooms) {
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(settings));
    // rooms x rooms copies of the built-in room side by side.
    const engine::FloorPlan room = engine::BuiltInRoom();
    engine::FloorPlan plan(room.Width * rooms, room.Height * rooms);
    for (int y = 0; y < plan.Height; ++y)
        for (int x = 0; x < plan.Width; ++x) plan.SetWall(x, y, room.IsWall(x % room.Width, y % room.Height));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ComposeRoom(tiles, plan).Picture.Pixels.data());
}

// What the window's room view does instead, on the whole room picture: draw
// the room straight from the tile set over a background, as the program
// chooses to on this processor, or in the portable way. With freshInk the
// portable way reads the ink of the tiles anew each time, as after every
// pass (the wide way keeps none).
void BM_DrawRoomPart(benchmark::State& state, WallSettings settings, bool portable, bool freshInk) {
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(settings));
    const engine::RoomLayout layout = engine::LayOutRoom(tiles, engine::BuiltInRoom());
    const tesmoral::Rect area{0, 0, layout.Width, layout.Height};
    std::vector<uint32_t> pixels(size_t(layout.Width) * size_t(layout.Height), 0xFFFFFFFFu);
    engine::TileInk ink;
    for (auto _ : state) {
        if (freshInk) ink.Forget();
        if (portable) {
            engine::DrawRoomPartPortable(tiles, layout, ink, area, pixels.data(), layout.Width);
        } else {
            engine::DrawRoomPart(tiles, layout, ink, area, pixels.data(), layout.Width);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["pixels"] = double(pixels.size());
    state.SetLabel(portable || engine::ChosenRoomDraw() == engine::RoomDrawWay::Portable ? "portable" : "wide");
}

// The engine export inside the process: encoding and writing, no start-up.
void BM_EngineExportInProcess(benchmark::State& state) {
    const RenderedTileSet tiles = CaptureTileSet(*Rendered(WallSettings{}));
    const std::string out = Scratch().File("in-process");
    fs::create_directories(out);
    engine::EngineOutputs outputs;
    outputs.Tiles.fill(true);
    outputs.TilesetFile = out + "/walls.tsx";
    outputs.MapFile = out + "/room.tmx";
    outputs.GodotFile = out + "/walls.tres";
    outputs.GodotSceneFile = out + "/room.tscn";
    outputs.PreviewFile = out + "/room.png";
    for (auto _ : state) engine::EngineExport(tiles, engine::BuiltInRoom(), outputs, out);
}

BENCHMARK_CAPTURE(BM_Export, Bmp, std::string("bmp"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, Engine, std::string("engine"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, PngTilesOnly, std::string("png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, ProcessStart, std::string("help"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPair)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_WriteTileFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteUnflushed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineExportInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeTiles, Level1_None, engine::PngEncoding{1, engine::PngFilter::None})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeTiles, Level1_Sub, engine::PngEncoding{1, engine::PngFilter::Sub})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeTiles, Level1_Adaptive, engine::PngEncoding{1, engine::PngFilter::Adaptive})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeTiles, Level6_Adaptive, engine::PngEncoding{6, engine::PngFilter::Adaptive})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeTiles, Level9_Adaptive, engine::PngEncoding{9, engine::PngFilter::Adaptive})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeAtlas, RowsOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeAtlas, Encoded, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeRoom, RowsOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncodeRoom, Encoded, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeTileSheet, Defaults, WallSettings{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeTileSheet, Maximum, Maximum())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CaptureTileSet, Defaults, WallSettings{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CaptureTileSet, Maximum, Maximum())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComposeRoom, Defaults, WallSettings{}, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComposeRoom, Maximum, Maximum(), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoomPart, Defaults, WallSettings{}, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoomPart, Maximum, Maximum(), false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoomPart, Defaults_Portable, WallSettings{}, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoomPart, Maximum_Portable, Maximum(), true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawRoomPart, Maximum_PortableKeptInk, Maximum(), true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComposeRoom, Defaults_4x4Rooms, WallSettings{}, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tesmoral::bench::RatioReporter reporter(tesmoral::bench::RatioReporter::Clock::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto bmp = reporter.Time("BM_Export/Bmp/real_time");
    const auto full = reporter.Time("BM_Export/Engine/real_time");
    if (bmp && full && *bmp > 0) {
        std::printf("\nEngine export / BMP export (wall clock, same run): %.1f ms / %.1f ms = %.2f\n", *full, *bmp,
                    *full / *bmp);
    }
    const PairTimes& pairs = ExportPairTimes();
    if (!pairs.Bmp.empty() && !pairs.Engine.empty()) {
        const double pairBmp = MedianOf(pairs.Bmp);
        const double pairEngine = MedianOf(pairs.Engine);
        std::printf("Engine export / BMP export (by turns, %zu pairs): %.1f ms / %.1f ms = %.2f\n", pairs.Bmp.size(),
                    pairEngine, pairBmp, pairEngine / pairBmp);
    }
    return reporter.AnyError() ? 1 : 0;
}
