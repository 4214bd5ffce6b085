/*
 * Times the mod scan over a generated folder of a thousand mods, and the dependency-string matcher
 * and version comparison on very long input. The scan reports through global registries, so these
 * are emptied before each pass and again at the end. Inputs are built before the timed loops, and
 * DoNotOptimize keeps the results from being discarded by the compiler.
 */
#include "core/dependency_string.hpp"
#include "core/manifest_scan.hpp"
#include "core/records.hpp"
#include "core/version.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The counters are separate from the lists and need their own reset, or counts would add up over
// the passes.
void resetRegistries() {
    brindle::modRegistry.clear();
    brindle::loadedMods.clear();
    brindle::criticalErrors.clear();
    brindle::loadWarnings.clear();
    brindle::criticalErrorCount = 0;
    brindle::warningCount = 0;
}

// A temporary game folder with "mods" holding the given number of valid mods, removed at the end.
class GeneratedMods {
  public:
    explicit GeneratedMods(int count) {
        std::random_device random;
        // create_directory answers false when the folder already exists, so a name that is taken
        // leads to another random number rather than to sharing a folder.
        do {
            root_ = fs::temp_directory_path() / ("brindle-bench-" + std::to_string(random()));
        } while (!fs::create_directory(root_));
        previous_ = fs::current_path();
        for (int i = 0; i < count; ++i) {
            const std::string id = "mod" + std::to_string(i);
            const fs::path folder = root_ / "mods" / id;
            fs::create_directories(folder / "lib");
            std::ofstream(folder / "mod.dll") << "dll";
            std::ofstream(folder / "lib" / "extra.dll") << "dll";
            std::ofstream(folder / "info.json5")
                << "// generated\n{\n  id: '" << id << "',\n  name: 'Mod " << i
                << "',\n  author: 'Bench',\n  description: 'A generated mod.',\n"
                << "  version: '1.0." << i << "',\n  gameVersion: '0.2.1.4',\n"
                << "  modDLL: 'mod.dll',\n  externalDLLs: ['lib/extra.dll'],\n"
                << "  dependencies: { mod0: '? before >= 1.0', other: '!' },\n}\n";
        }
        // The scan takes no path, so the process moves into the generated folder. This affects the
        // whole process until the destructor runs.
        fs::current_path(root_);
    }
    ~GeneratedMods() {
        // Step out of the folder before deleting it, so the process is not left in a removed
        // directory.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    GeneratedMods(const GeneratedMods&) = delete;
    GeneratedMods& operator=(const GeneratedMods&) = delete;

  private:
    fs::path root_;
    fs::path previous_;
};

void scanThousandMods(benchmark::State& state) {
    const GeneratedMods mods(1000);
    for (auto _ : state) {
        resetRegistries();
        brindle::scanMods();
        benchmark::DoNotOptimize(brindle::modRegistry.size());
    }
    // Checks the state left by the last pass, outside the timing: a scan that rejected mods would
    // do different work and give a misleading figure.
    if (brindle::modRegistry.size() != 1000 || brindle::criticalErrorCount != 0) {
        state.SkipWithError("generated mods did not all pass");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    resetRegistries();
}
BENCHMARK(scanThousandMods)->Unit(benchmark::kMillisecond);

void matchLongVersion(benchmark::State& state) {
    const std::string text = "? after >= " + std::string(100000, '7');
    for (auto _ : state) {
        benchmark::DoNotOptimize(brindle::matchDependencyString(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(matchLongVersion)->Unit(benchmark::kMicrosecond);

void compareLongVersions(benchmark::State& state) {
    std::string version = "1";
    for (int i = 0; i < 10000; ++i) {
        version += "." + std::to_string(i % 1000);
    }
    // Equal to version in all 10,001 parts with one more at the end, so no earlier part can decide
    // the comparison.
    const std::string required = version + ".1";
    for (auto _ : state) {
        benchmark::DoNotOptimize(versionCompare(version, "<", required));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(version.size() + required.size()));
}
BENCHMARK(compareLongVersions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
