// The loader over many real mod libraries, beside the bare cost of loading as many libraries,
// and the load-order resolution alone for a thousand mods in three shapes.
#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"
#include "platform/os/module.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

void resetLoader() {
    brindle::modRegistry.clear();
    brindle::loadedMods.clear();
    brindle::criticalErrors.clear();
    brindle::loadWarnings.clear();
    brindle::criticalErrorCount = 0;
    brindle::warningCount = 0;
    brindle::selectedMods.clear();
    brindle::loadOrder.clear();
    brindle::modDlls.clear();
    brindle::loadedDlls.clear();
}

std::string modId(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "m%05d", i);
    return text;
}

// A fresh directory per round: libraries are never unloaded, so each round needs new files.
fs::path freshDirectory() {
    std::string pattern = (fs::temp_directory_path() / "brindle-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void makeMods(const fs::path& root, int count) {
    for (int i = 0; i < count; ++i) {
        const fs::path dir = root / "mods" / modId(i);
        fs::create_directories(dir);
        std::ofstream(dir / "info.json5") << "{id: '" << modId(i)
                                          << "', name: 'n', author: 'a', description: '', version: '1.0', "
                                             "gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {}}";
        fs::copy_file(BENCH_LOADER_MOD, dir / "mod.dll");
    }
}

double secondsOf(auto&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round: count fresh mods through loadMods, and count other fresh copies through the bare
// library loader. dlopen slows down as libraries pile up, so the two take turns going first.
// The time reported is that of loadMods; the counters hold both and their ratio.
void BM_LoadModsBesideBareLoading(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double full = 0;
    double bare = 0;
    bool loadModsFirst = true;
    for (auto _ : state) {
        resetLoader();
        const fs::path previous = fs::current_path();
        const fs::path forLoader = freshDirectory();
        const fs::path forBare = freshDirectory();
        makeMods(forLoader, count);
        makeMods(forBare, count);
        const auto runLoader = [&] {
            fs::current_path(forLoader);
            const double seconds = secondsOf([&] {
                if (!brindle::loadMods() || static_cast<int>(brindle::loadedMods.size()) != count) {
                    state.SkipWithError("not every mod loaded");
                }
            });
            full += seconds;
            state.SetIterationTime(seconds);
        };
        const auto runBare = [&] {
            fs::current_path(forBare);
            bare += secondsOf([&] {
                for (int i = 0; i < count; ++i) {
                    benchmark::DoNotOptimize(brindle::os::loadLibrary("./mods/" + modId(i) + "/mod.dll"));
                }
            });
        };
        if (loadModsFirst) {
            runLoader();
            runBare();
        } else {
            runBare();
            runLoader();
        }
        loadModsFirst = !loadModsFirst;
        fs::current_path(previous);
        fs::remove_all(forLoader);
        fs::remove_all(forBare);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["loadMods_ms"] = full / rounds * 1e3;
    state.counters["bare_ms"] = bare / rounds * 1e3;
    state.counters["ratio"] = bare > 0 ? full / bare : 0;
}

BENCHMARK(BM_LoadModsBesideBareLoading)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

enum class Shape { Chains, Diamonds, NoEdges };

brindle::ModDependency before(const std::string& id) {
    return {id, brindle::DependencyOrder::Before, brindle::DependencyKind::Required, "", ""};
}

// Chains of ten (each mod after the one before it), diamonds of four (a top, two sides that
// follow it, a bottom that follows both sides), or no edges at all.
void fillRegistry(Shape shape, int count) {
    resetLoader();
    for (int i = 0; i < count; ++i) {
        brindle::ModInfo mod;
        mod.id = mod.name = modId(i);
        mod.valid = true;
        mod.modDLL = "./mods/" + mod.id + "/mod.dll";
        if (shape == Shape::Chains && i % 10 != 0) {
            mod.dependencies.push_back(before(modId(i - 1)));
        } else if (shape == Shape::Diamonds && i % 4 == 1) {
            mod.dependencies.push_back(before(modId(i - 1)));
        } else if (shape == Shape::Diamonds && i % 4 == 2) {
            mod.dependencies.push_back(before(modId(i - 2)));
        } else if (shape == Shape::Diamonds && i % 4 == 3) {
            mod.dependencies = {before(modId(i - 2)), before(modId(i - 1))};
        }
        brindle::enterRecord(mod);
    }
}

void BM_ResolveLoadOrder(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    state.SetLabel(shape == Shape::Chains     ? "chains of 10"
                   : shape == Shape::Diamonds ? "diamonds"
                                              : "no edges");
    constexpr int count = 1000;
    std::set<std::string> toLoad;
    for (int i = 0; i < count; ++i) {
        toLoad.insert(modId(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        fillRegistry(shape, count);
        state.ResumeTiming();
        brindle::resolveLoadOrder(toLoad);
        if (brindle::loadOrder.size() != count) {
            state.SkipWithError("not every mod was placed");
        }
    }
}

BENCHMARK(BM_ResolveLoadOrder)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::Chains))
    ->Arg(static_cast<int>(Shape::Diamonds))
    ->Arg(static_cast<int>(Shape::NoEdges))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
