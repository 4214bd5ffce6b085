// The loader over many real mod libraries, phase by phase, beside the bare cost of loading as
// many libraries; the load-order resolution alone in three shapes, beside one examination and one
// order of the same mods; and a cycle behind rows of diamonds.
#include "core/dll_loading.hpp"
#include "core/interned_mods.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/manifest_scan.hpp"
#include "core/records.hpp"
#include "core/resolver.hpp"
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

enum class Shape { Chains, Diamonds, NoEdges };

brindle::ModDependency before(const std::string& id) {
    return {id, brindle::DependencyOrder::Before, brindle::DependencyKind::Required, "", ""};
}

const char* shapeName(Shape shape) {
    return shape == Shape::Chains ? "chains of 10" : shape == Shape::Diamonds ? "diamonds" : "no edges";
}

// The ids each mod names with "before": chains of ten (each mod after the one before it),
// diamonds of four (a top, two sides that follow it, a bottom that follows both sides), or none.
std::vector<int> earlierMods(Shape shape, int i) {
    if (shape == Shape::Chains && i % 10 != 0) {
        return {i - 1};
    }
    if (shape == Shape::Diamonds && i % 4 == 1) {
        return {i - 1};
    }
    if (shape == Shape::Diamonds && i % 4 == 2) {
        return {i - 2};
    }
    if (shape == Shape::Diamonds && i % 4 == 3) {
        return {i - 2, i - 1};
    }
    return {};
}

void makeMods(const fs::path& root, int count, Shape shape) {
    for (int i = 0; i < count; ++i) {
        const fs::path dir = root / "mods" / modId(i);
        fs::create_directories(dir);
        std::string entries;
        for (const int j : earlierMods(shape, i)) {
            entries += (entries.empty() ? "'" : ", '") + modId(j) + "': 'before'";
        }
        std::ofstream(dir / "info.json5") << "{id: '" << modId(i)
                                          << "', name: 'n', author: 'a', description: '', version: '1.0', "
                                             "gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {"
                                          << entries << "}}";
        fs::copy_file(BENCH_LOADER_MOD, dir / "mod.dll");
    }
}

double secondsOf(auto&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::set<std::string> validSelection() {
    std::set<std::string> ids;
    for (const std::string& id : brindle::selectedMods) {
        if (brindle::modRegistry.at(id).valid) {
            ids.insert(id);
        }
    }
    return ids;
}

// One round: count fresh mods through loadMods, and count other fresh copies through the bare
// library loader. dlopen slows down as libraries pile up, so the two take turns going first.
// The scan and the resolution are timed once more on their own beside it; what loadMods spends
// beyond them goes to the list files and the DLLs. The time reported is that of loadMods.
void BM_LoadModsBesideBareLoading(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    state.SetLabel(shapeName(shape));
    double full = 0;
    double bare = 0;
    double scan = 0;
    double resolve = 0;
    bool loadModsFirst = true;
    for (auto _ : state) {
        resetLoader();
        const fs::path previous = fs::current_path();
        const fs::path forLoader = freshDirectory();
        const fs::path forBare = freshDirectory();
        makeMods(forLoader, count, shape);
        makeMods(forBare, count, shape);
        const auto runLoader = [&] {
            fs::current_path(forLoader);
            resetLoader();
            scan += secondsOf([] { brindle::scanMods(); });
            resetLoader();
            const double seconds = secondsOf([&] {
                if (!brindle::loadMods() || static_cast<int>(brindle::loadedMods.size()) != count) {
                    state.SkipWithError("not every mod loaded");
                }
            });
            full += seconds;
            state.SetIterationTime(seconds);
            const std::set<std::string> toLoad = validSelection();
            brindle::loadOrder.clear();
            brindle::modDlls.clear();
            resolve += secondsOf([&] { brindle::resolveLoadOrder(toLoad); });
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
    state.counters["scan_ms"] = scan / rounds * 1e3;
    state.counters["resolve_ms"] = resolve / rounds * 1e3;
    state.counters["lists_dlls_ms"] = (full - scan - resolve) / rounds * 1e3;
}

// Every round leaves its libraries loaded, and dlopen slows down as they pile up: the shapes of
// the dependencies are left to the next benchmark, which loads no library.
BENCHMARK(BM_LoadModsBesideBareLoading)
    ->ArgNames({"mods", "shape"})
    ->Args({100, static_cast<int>(Shape::NoEdges)})
    ->Args({1000, static_cast<int>(Shape::NoEdges)})
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The scan and the resolution of one folder of mods, as start-up runs them.
void BM_ScanAndResolve(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    const fs::path previous = fs::current_path();
    const fs::path root = freshDirectory();
    makeMods(root, count, shape);
    fs::current_path(root);
    std::set<std::string> toLoad;
    for (int i = 0; i < count; ++i) {
        toLoad.insert(modId(i));
    }
    double scan = 0;
    double resolve = 0;
    for (auto _ : state) {
        resetLoader();
        const double scanned = secondsOf([] { brindle::scanMods(); });
        const double resolved = secondsOf([&] { brindle::resolveLoadOrder(toLoad); });
        if (brindle::loadOrder.size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every mod was placed");
        }
        scan += scanned;
        resolve += resolved;
        state.SetIterationTime(scanned + resolved);
    }
    fs::current_path(previous);
    fs::remove_all(root);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["scan_ms"] = scan / rounds * 1e3;
    state.counters["resolve_ms"] = resolve / rounds * 1e3;
    state.SetLabel(shapeName(shape));
}

BENCHMARK(BM_ScanAndResolve)
    ->ArgNames({"mods", "shape"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void fillRegistry(Shape shape, int count) {
    resetLoader();
    for (int i = 0; i < count; ++i) {
        brindle::ModInfo mod;
        mod.id = mod.name = modId(i);
        mod.valid = true;
        mod.modDLL = "./mods/" + mod.id + "/mod.dll";
        for (const int j : earlierMods(shape, i)) {
            mod.dependencies.push_back(before(modId(j)));
        }
        brindle::enterRecord(mod);
    }
}

// What identical results cost when every mod passes: each id examined once against one state,
// and one order computed.
double onceSeconds(const std::set<std::string>& toLoad) {
    return secondsOf([&] {
        const brindle::InternedMods mods = brindle::internMods(toLoad);
        brindle::ResolverState state(mods.size());
        for (const std::string& id : toLoad) {
            benchmark::DoNotOptimize(brindle::checkDependencies(mods, state, brindle::indexOf(mods, id)));
        }
        brindle::OrderScratch scratch;
        benchmark::DoNotOptimize(
            brindle::computeLoadOrder(mods, state, brindle::indexOf(mods, *toLoad.rbegin()), scratch));
    });
}

void BM_ResolveLoadOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    std::set<std::string> toLoad;
    for (int i = 0; i < count; ++i) {
        toLoad.insert(modId(i));
    }
    double once = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillRegistry(shape, count);
        state.ResumeTiming();
        brindle::resolveLoadOrder(toLoad);
        state.PauseTiming();
        if (brindle::loadOrder.size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every mod was placed");
        }
        once += onceSeconds(toLoad);
        state.ResumeTiming();
    }
    state.counters["once_ms"] = once / static_cast<double>(state.iterations()) * 1e3;
    state.SetLabel(std::string(shapeName(shape)) +
                   "; aim under 10 ms at 1,000 (chains, diamonds), 250 ms at 5,000 in chains");
}

BENCHMARK(BM_ResolveLoadOrder)
    ->ArgNames({"mods", "shape"})
    ->ArgsProduct({{100, 1000, 5000},
                   {static_cast<int>(Shape::Chains), static_cast<int>(Shape::Diamonds),
                    static_cast<int>(Shape::NoEdges)}})
    ->Unit(benchmark::kMillisecond);

brindle::ModDependency optionalBefore(const std::string& id) {
    return {id, brindle::DependencyOrder::Before, brindle::DependencyKind::Optional, "", ""};
}

// The head names a mod that is not installed with "? before"; rows of diamonds follow it and a
// two-mod cycle ends them. Every mod is stuck, and the smallest id, the head, lies on no cycle:
// a search that enumerates simple paths from it meets each of the 2^rows ways through.
void fillDiamondsToCycle(int rows, bool closeCycle) {
    resetLoader();
    const auto enter = [](const std::string& id, std::vector<brindle::ModDependency> dependencies) {
        brindle::ModInfo mod;
        mod.id = mod.name = id;
        mod.valid = true;
        mod.modDLL = "./mods/" + id + "/mod.dll";
        mod.dependencies = std::move(dependencies);
        brindle::enterRecord(mod);
    };
    enter("a", {optionalBefore("zz-not-installed")});
    std::string top = "a";
    for (int row = 0; row < rows; ++row) {
        const std::string name = "d" + modId(row);
        enter(name + "l", {before(top)});
        enter(name + "r", {before(top)});
        enter(name + "z", {before(name + "l"), before(name + "r")});
        top = name + "z";
    }
    enter("y1", {before(top), optionalBefore("y2")});
    enter("y2", closeCycle ? std::vector{optionalBefore("y1")} : std::vector<brindle::ModDependency>{});
}

void BM_CycleBehindDiamonds(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::set<std::string> toLoad;
    fillDiamondsToCycle(rows, true);
    for (const auto& [id, mod] : brindle::modRegistry) {
        if (id != "zz-not-installed") {
            toLoad.insert(id);
        }
    }
    double withoutCycle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillDiamondsToCycle(rows, true);
        state.ResumeTiming();
        brindle::resolveLoadOrder(toLoad);
        state.PauseTiming();
        if (brindle::criticalErrorCount != 1) {
            state.SkipWithError("the cycle was not reported once");
        }
        fillDiamondsToCycle(rows, false);
        withoutCycle += secondsOf([&] { brindle::resolveLoadOrder(toLoad); });
        state.ResumeTiming();
    }
    state.counters["mods"] = static_cast<double>(toLoad.size());
    state.counters["without_cycle_ms"] = withoutCycle / static_cast<double>(state.iterations()) * 1e3;
    state.SetLabel("aim under 1 ms at 63 mods");
}

BENCHMARK(BM_CycleBehindDiamonds)->ArgName("rows")->Arg(20)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
