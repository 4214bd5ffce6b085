// Cost of a call through one pass-through hook, and of creating and enabling many hooks.
#include "platform/hook/hook_engine.hpp"

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <cstring>
#include <vector>

namespace {

// noipa stops the compiler from inlining the function or reasoning about its body at the call, so
// a real call reaches the entry point that a hook changes.
__attribute__((noipa)) int plainTarget(int x) {
    return x * 5 + 3;
}
__attribute__((noipa)) int hookedTarget(int x) {
    return x * 5 + 4;
}

using IntFunction = int (*)(int);
// Filled in by MH_CreateHookEx; passThrough calls through it, so it must be set before the hook is
// switched on.
IntFunction hookedOriginal = nullptr;

int passThrough(int x) {
    return hookedOriginal(x);
}

void initialize() {
    // The static local makes the set-up run once, however many benchmarks call this.
    static const bool ready = [] {
        MH_Initialize();
        MH_CreateHookEx(1, reinterpret_cast<void*>(&hookedTarget), reinterpret_cast<void*>(&passThrough),
                        reinterpret_cast<void**>(&hookedOriginal));
        return MH_EnableHookEx(1, reinterpret_cast<void*>(&hookedTarget)) == MH_OK;
    }();
    if (!ready)
        std::abort();
}

void callThrough(benchmark::State& state, IntFunction function) {
    // Volatile makes the loop reload the pointer each time, so the call stays indirect in both
    // benchmarks and they differ by the hook alone.
    IntFunction volatile call = function;
    int x = 0;
    for (auto _ : state) {
        // Feeding the result back in makes each call wait for the one before.
        x = call(x);
        benchmark::DoNotOptimize(x);
    }
}

void BM_DirectCall(benchmark::State& state) {
    initialize();
    callThrough(state, &plainTarget);
}
BENCHMARK(BM_DirectCall);

void BM_HookedCall(benchmark::State& state) {
    initialize();
    callThrough(state, &hookedTarget);
}
BENCHMARK(BM_HookedCall);

int manyDetour(int x) {
    return x;
}

// 1,000 distinct small functions (mov eax, edi; add eax, 1; ret) in freshly mapped code.
std::vector<std::uint8_t*> generateTargets(std::size_t count) {
    constexpr std::size_t spacing = 16;
    // Rounds up to whole pages: 1,000 targets need 16,000 bytes, which becomes 16,384.
    const std::size_t size = (count * spacing + 4095) & ~std::size_t{4095};
    auto* code = static_cast<std::uint8_t*>(
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (code == MAP_FAILED)
        std::abort();
    // 0xCC is the breakpoint instruction, so running into the gaps between functions traps.
    std::memset(code, 0xCC, size);
    std::vector<std::uint8_t*> targets;
    for (std::size_t i = 0; i < count; ++i) {
        static const std::uint8_t body[] = {0x89, 0xF8, 0x83, 0xC0, 0x01, 0xC3};
        std::memcpy(code + i * spacing, body, sizeof body);
        targets.push_back(code + i * spacing);
    }
    mprotect(code, size, PROT_READ | PROT_EXEC);
    return targets; // stays mapped: the engine keeps its hooks for good
}

void BM_CreateAndEnableAll1000(benchmark::State& state) {
    initialize();
    for (auto _ : state) {
        state.PauseTiming();
        // New targets for each round, because those of earlier rounds are already hooked. Mapping
        // them is kept out of the timing.
        const auto targets = generateTargets(1000);
        std::vector<void*> originals(targets.size());
        state.ResumeTiming();
        for (std::size_t i = 0; i < targets.size(); ++i)
            MH_CreateHookEx(1, targets[i], reinterpret_cast<void*>(&manyDetour), &originals[i]);
        // A null target stands for all created hooks, switched on in one call.
        if (MH_EnableHookEx(0, nullptr) != MH_OK)
            state.SkipWithError("enable failed");
    }
}
// The count is fixed because each round leaves its hooks and mapping behind: five rounds add 5,000
// hooks.
BENCHMARK(BM_CreateAndEnableAll1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
