// The mod menu in the stand-in game under Xvfb, with 10, 100 and 1,000 mods that load.
//
// The game runs as its own process, so a frame is timed from the outside: two runs differ only
// in the number of frames drawn with the menu open, and the difference of their wall times over
// the difference of their frame counts is the time of one frame (drawing, swap and input polling;
// Brindle's start-up and the game's cancel out). Opening is timed the same way: runs that open
// and close the menu R times against runs that draw as many title-screen frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../../tests/standin/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using standin::test::TempDir;

std::string modId(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "m%04d", i);
    return text;
}

// A game folder with n mods, each with its own DLL and a dependency on the one before, so that
// the rows, counters and panel have something to show.
class ModdedGame {
  public:
    explicit ModdedGame(int n) {
        game_ = standin::test::makeGameDir(dir_.path(), "{}");
        for (int i = 0; i < n; ++i) {
            const fs::path folder = game_ / "mods" / modId(i);
            fs::create_directories(folder);
            std::ofstream(folder / "info.json5")
                << "{id: '" << modId(i) << "', name: 'Mod number " << i << "', author: 'Bench', version: '1."
                << i << "', gameVersion: '" << (i % 7 == 0 ? "0.1" : "0.2.1.4")
                << "', description: 'A mod made for the benchmark.', modDLL: 'mod.dll'"
                << ", dependencies: {" << (i > 0 ? modId(i - 1) + ": '?'" : std::string()) << "}}";
            fs::copy_file(BENCH_MOD_DLL, folder / "mod.dll");
        }
    }
    const fs::path& game() const { return game_; }
    const fs::path& scratch() const { return dir_.path(); }

  private:
    TempDir dir_;
    fs::path game_;
};

// Seconds of wall time for one run of the script.
double runSeconds(const ModdedGame& game, const std::string& script) {
    const fs::path file = game.scratch() / "script.txt";
    std::ofstream(file) << script;
    const auto start = std::chrono::steady_clock::now();
    const auto run = standin::test::runGame(
        {"--game-dir", game.game().string(), "--brindle", BRINDLE_CORE_PATH, "--script", file.string()},
        game.scratch(), true);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run.exitStatus != 0) {
        std::fprintf(stderr, "the game failed: %s\n", run.err.c_str());
    }
    return took.count();
}

ModdedGame& gameWith(int n) {
    static std::map<int, std::unique_ptr<ModdedGame>> games;
    auto& game = games[n];
    if (!game) {
        game = std::make_unique<ModdedGame>(n);
    }
    return *game;
}

std::string frames(long n) {
    return "frames " + std::to_string(n) + "\n";
}

constexpr long fewFrames = 20;
constexpr long manyFrames = 320;

// The menu open, the pointer over the list, the list scrolled by `scrollSteps` wheel steps and a
// row's details shown.
void menuFrame(benchmark::State& state, int scrollSteps) {
    const int n = static_cast<int>(state.range(0));
    ModdedGame& game = gameWith(n);
    const std::string open = "frames 3\nkey I\nframes 3\nclick 300 70\nframes 2\nmove 300 400\nscroll 0 " +
                             std::to_string(-scrollSteps) + "\nframes 2\n";
    for (auto _ : state) {
        const double few = runSeconds(game, open + frames(fewFrames));
        const double many = runSeconds(game, open + frames(manyFrames));
        state.SetIterationTime((many - few) / static_cast<double>(manyFrames - fewFrames));
    }
    state.SetLabel(std::to_string(n) + " mods");
}

void BM_MenuFrame(benchmark::State& state) {
    menuFrame(state, 0);
}
// Each wheel step moves the list 60 pixels: 600 steps reach the middle of a thousand rows.
void BM_MenuFrameScrolled(benchmark::State& state) {
    menuFrame(state, static_cast<int>(state.range(0)) * 92 / 60 / 2);
}

// The title screen alone, for comparison.
void BM_TitleFrame(benchmark::State& state) {
    ModdedGame& game = gameWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double few = runSeconds(game, frames(fewFrames));
        const double many = runSeconds(game, frames(manyFrames));
        state.SetIterationTime((many - few) / static_cast<double>(manyFrames - fewFrames));
    }
}

// From the key press to the menu's first frame, and back: one opening and closing against two
// title frames.
void BM_MenuOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ModdedGame& game = gameWith(n);
    constexpr int openings = 40;
    std::string cycles;
    for (int i = 0; i < openings; ++i) {
        cycles += "key I\nframes 1\nkey ESCAPE\nframes 1\n";
    }
    for (auto _ : state) {
        const double title = runSeconds(game, frames(3) + frames(2 * openings));
        const double menu = runSeconds(game, frames(3) + cycles);
        state.SetIterationTime((menu - title) / openings);
    }
    state.SetLabel(std::to_string(n) + " mods, open + first frame + close, less one title frame");
}

BENCHMARK(BM_TitleFrame)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MenuFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_MenuFrameScrolled)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_MenuOpen)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
