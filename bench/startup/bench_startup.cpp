// Start-up of the stand-in game with Brindle and many trivial mods, beside a program that only
// loads the same mod libraries, beside the game started without Brindle, and beside the game with
// a loader in Brindle's place that only loads the same libraries and calls their setModID (the
// floor: the stand-in's own start, its larger global scope, and the mods' own work). Every figure
// comes from fresh processes in the same run, taking turns, so that none gets a warmer cache.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum class Shape { NoEdges, Chains, Diamonds };

const char* shapeName(Shape shape) {
    return shape == Shape::Chains     ? "chains of 10"
           : shape == Shape::Diamonds ? "diamonds"
                                      : "no dependencies";
}

std::string modId(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "m%05d", i);
    return text;
}

// Chains of ten (each mod requires the one before it, loaded first) or diamonds of four (a top,
// two sides that follow it, a bottom that follows both sides).
std::string dependencies(Shape shape, int i) {
    const auto before = [](int j) { return "'" + modId(j) + "': 'before'"; };
    if (shape == Shape::Chains && i % 10 != 0) {
        return before(i - 1);
    }
    if (shape == Shape::Diamonds && i % 4 == 1) {
        return before(i - 1);
    }
    if (shape == Shape::Diamonds && i % 4 == 2) {
        return before(i - 2);
    }
    if (shape == Shape::Diamonds && i % 4 == 3) {
        return before(i - 2) + ", " + before(i - 1);
    }
    return "";
}

// A game folder with count mods, each with its own copy of the trivial mod (a second copy of the
// same file would be loaded once), and the list of their libraries for the bare program.
class GameFolder {
  public:
    GameFolder(int count, Shape shape) {
        std::string pattern = (fs::temp_directory_path() / "brindle-startup-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
        std::ofstream list(libraryList());
        for (int i = 0; i < count; ++i) {
            const fs::path dir = root_ / "mods" / modId(i);
            fs::create_directories(dir);
            std::ofstream(dir / "info.json5")
                << "{id: '" << modId(i)
                << "', name: 'n', author: 'a', description: '', version: '1.0', "
                   "gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {"
                << dependencies(shape, i) << "}}";
            fs::copy_file(BENCH_STARTUP_MOD, dir / "mod.dll");
            list << (dir / "mod.dll").string() << "\n";
        }
    }
    ~GameFolder() { fs::remove_all(root_); }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    [[nodiscard]] const fs::path& root() const { return root_; }
    [[nodiscard]] fs::path libraryList() const { return root_ / "libraries.txt"; }

  private:
    fs::path root_;
};

// Runs the program to its end with its output in outputFile; the wall time in seconds, or a
// negative value when it failed.
double runProgram(std::vector<std::string> args, const fs::path& outputFile) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    const bool ended = spawned == 0 && waitpid(pid, &status, 0) == pid;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

int linesStartingWith(const fs::path& file, const std::string& prefix) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

void BM_StartUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    const GameFolder folder(count, shape);
    const fs::path output = folder.root() / "output.txt";
    const std::vector<std::string> game{BENCH_GAME, "--headless", "--game-dir", folder.root().string()};
    std::vector<std::string> gameAlone = game;
    gameAlone.push_back("--no-brindle");
    const std::vector<std::string> bare{BENCH_BARE_DLOPEN, folder.libraryList().string()};
    std::vector<std::string> floor = game;
    floor.insert(floor.end(), {"--brindle", BENCH_FLOOR_LOADER});
    const std::array<const std::vector<std::string>*, 4> programs{&game, &bare, &gameAlone, &floor};
    // The game and the floor loader must each have handed every mod its id.
    const auto loadedEvery = [&](int which) {
        return (which != 0 && which != 3) || linesStartingWith(output, "setModID ") == count;
    };

    // The first start records the new mods in the lists and enables them; every later start
    // finds them known and selected, as a player's every start after installing them does.
    for (int which = 0; which < 4; ++which) {
        if (runProgram(*programs[which], output) < 0 || !loadedEvery(which)) {
            state.SkipWithError("the first start did not load every mod");
            return;
        }
    }
    std::array<double, 4> total{};
    int round = 0;
    for (auto _ : state) {
        std::array<double, 4> seconds{};
        // Each program goes first in turn.
        for (int k = 0; k < 4; ++k) {
            const int which = (round + k) % 4;
            seconds[which] = runProgram(*programs[which], output);
            if (seconds[which] >= 0 && !loadedEvery(which)) {
                seconds[which] = -1;
            }
        }
        for (int k = 0; k < 4; ++k) {
            if (seconds[k] < 0) {
                state.SkipWithError("a program failed");
                return;
            }
            total[k] += seconds[k];
        }
        state.SetIterationTime(seconds[0]);
        ++round;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = total[0] / rounds * 1e3;
    state.counters["bare_ms"] = total[1] / rounds * 1e3;
    state.counters["ratio"] = total[0] / total[1];
    state.counters["game_alone_ms"] = total[2] / rounds * 1e3;
    state.counters["brindle_ms"] = (total[0] - total[2]) / rounds * 1e3;
    state.counters["floor_ms"] = total[3] / rounds * 1e3;
    state.counters["floor_ratio"] = total[3] / total[1];
    state.SetLabel(std::string(shapeName(shape)) + "; ratio aim 1.25 at 1,000 mods, floor 1.12-1.18");
}

BENCHMARK(BM_StartUp)
    ->ArgNames({"mods", "shape"})
    ->ArgsProduct({{100}, {0, 1, 2}})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)
    ->ArgNames({"mods", "shape"})
    ->ArgsProduct({{1000}, {0, 1, 2}})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)
    ->ArgNames({"mods", "shape"})
    ->ArgsProduct({{5000}, {0, 1, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
