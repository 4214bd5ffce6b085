// Reading and writing a generated 1 MiB JSON5 manifest.
#include "platform/json5/json5.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t targetSize = 1 << 20;

// A manifest with every kind of content authors use: comments, both quotes, escapes, unquoted keys,
// numbers in several forms, nested objects and arrays, trailing commas.
std::string makeManifest() {
    std::string text = "// generated manifest\n{\n  id: 'bench.manifest',\n  entries: [\n";
    // The size is tested before an entry is added, so the text ends slightly above the target, by
    // at most one entry and the closing lines.
    for (int i = 0; text.size() < targetSize; ++i) {
        const std::string n = std::to_string(i);
        text += "    /* entry " + n + " */\n    {\n";
        text += "      id: 'mod." + n + "', name: \"Mod \\\"" + n + "\\\" \\u00e9\\t\",\n";
        // The text receives a backslash followed by a real line break, which JSON5 reads as a
        // string continued on the next line.
        text += "      description: 'A longer description of mod " + n +
                " that spans \\\n several words, with caf\xC3\xA9 and \\x41.',\n";
        // The decimal digits of i are reused as hex digits: entry 12 gives 0x12FF. The remainder
        // keeps the mask to six hex digits at most.
        text += "      version: '1." + n + ".0', priority: " + n + ", weight: " + n + ".25e-1, mask: 0x" +
                std::to_string(i % 10000) + "FF,\n";
        text += "      flags: [true, false, null, -Infinity, .5, +7,], // trailing comma\n";
        text += "      dependencies: {'mod." + std::to_string(i / 2) + "': 'before >= 1.0', other: '?',},\n";
        text += "    },\n";
    }
    text += "  ],\n}\n";
    return text;
}

const std::string& manifest() {
    // Built on first use and then shared, so both benchmarks work on the same text.
    static const std::string text = makeManifest();
    return text;
}

void setRate(benchmark::State& state, std::size_t bytes) {
    const double total = static_cast<double>(bytes) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    // kIsRate divides the total by the elapsed time, so the counter needs the bytes of all
    // iterations, not of one.
    state.counters["MiB/s"] = benchmark::Counter(total / (1024.0 * 1024.0), benchmark::Counter::kIsRate);
}

void BM_ReadManifest(benchmark::State& state) {
    const std::string& text = manifest();
    for (auto _ : state) {
        // A fresh document per round, so its construction and destruction are part of the measured
        // time.
        json5::Document document;
        json5::Error error = json5::fromString(text, document);
        benchmark::DoNotOptimize(error);
        if (!error.ok()) {
            state.SkipWithError("manifest did not read");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    setRate(state, text.size());
}
BENCHMARK(BM_ReadManifest)->Unit(benchmark::kMillisecond);

void BM_WriteManifest(benchmark::State& state) {
    // Read once before the loop, so the timing covers writing alone.
    json5::Document document;
    if (!json5::fromString(manifest(), document).ok()) {
        state.SkipWithError("manifest did not read");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        std::string json = json5::toJson(document);
        size = json.size();
        benchmark::DoNotOptimize(json);
    }
    // The rate counts the bytes written, whose number differs from the source text with its
    // comments and spacing.
    setRate(state, size);
}
BENCHMARK(BM_WriteManifest)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
