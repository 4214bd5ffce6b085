// Switching a hook on while other threads keep calling its target.
#include "platform/hook/hook_engine.hpp"

#include "tests/hook/compiled_targets.hpp"
#include "tests/hook/executable_code.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using hooktest::asFunction;

// Counts how often the detour and the original ran. Statics per K keep the tests' figures apart.
// The detour adds 100, so for input 1 a result of 2 means the plain code ran and 102 means the
// detour did.
template <int K> struct Counting {
    static inline std::atomic<long> detourCalls{0};
    static inline std::atomic<long> originalCalls{0};
    static inline void* original = nullptr;
    static int detour(int x) {
        // Relaxed order is enough, because the totals are read after the threads have been joined.
        detourCalls.fetch_add(1, std::memory_order_relaxed);
        return asFunction(original)(x) + 100;
    }
};

// mov rax, &counter; lock add qword [rax], 1; lea eax, [rdi+1] (Windows: [rcx+1]); ret; placed `offset` bytes
// into its page, so that the patched bytes fall inside one 8-byte word, inside one 16-byte block, or across
// one.
template <int K> void* countingCode(std::size_t offset) {
    std::vector<std::uint8_t> code(offset, 0xCC);
    code.insert(code.end(), {0x48, 0xB8});
    const auto counter = reinterpret_cast<std::uintptr_t>(&Counting<K>::originalCalls);
    for (int i = 0; i < 8; ++i)
        code.push_back(static_cast<std::uint8_t>(counter >> (8 * i)));
    code.insert(code.end(), {0xF0, 0x48, 0x83, 0x00, 0x01, 0x8D,
                             hooktest::nativeForm<std::uint8_t>(0x47, 0x41), 0x01, 0xC3});
    return hooktest::placeCode(code) + offset;
}

template <int K> void switchOnUnderLoad(void* target, const std::atomic<long>& originalCalls) {
    const auto init = MH_Initialize();
    ASSERT_TRUE(init == MH_OK || init == MH_ERROR_ALREADY_INITIALIZED);
    ASSERT_EQ(
        MH_CreateHookEx(1, target, reinterpret_cast<void*>(&Counting<K>::detour), &Counting<K>::original),
        MH_OK);

    constexpr int threads = 4;
    constexpr long callsBefore = 2000, callsAfter = 20000;
    std::atomic<int> warmedUp{0};
    std::atomic<bool> enabled{false};
    // One slot per thread, written by that thread alone and read after the join, so no locking is
    // needed.
    std::vector<long> calls(threads, 0), detoured(threads, 0), missedAfterEnable(threads, 0);
    // The volatile pointer forces a real call through memory each time; a direct call could be
    // inlined and would then miss the patch.
    int (*volatile call)(int) = asFunction(target);

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            long after = 0;
            while (after < callsAfter) {
                // Must be read before the call. If it is already true, the call began after the
                // enable returned and has to give 102; if false, both 2 and 102 are right, since
                // the switch may happen in between.
                const bool sawEnabled = enabled.load();
                const int result = call(1);
                ++calls[t];
                if (result == 102)
                    ++detoured[t];
                else if (sawEnabled || result != 2)
                    ++missedAfterEnable[t];
                // Hit once per thread, so the switch comes while all four are in the middle of
                // calling.
                if (calls[t] == callsBefore)
                    warmedUp.fetch_add(1);
                if (sawEnabled)
                    ++after;
            }
        });
    }
    while (warmedUp.load() < threads)
        std::this_thread::yield();
    // A check that does not stop the test: `enabled` must be set even after a failure, or the
    // threads would never end and never be joined.
    EXPECT_EQ(MH_EnableHookEx(1, target), MH_OK);
    enabled.store(true);
    for (auto& worker : workers)
        worker.join();

    long total = 0, throughDetour = 0, missed = 0;
    for (int t = 0; t < threads; ++t) {
        total += calls[t];
        throughDetour += detoured[t];
        missed += missedAfterEnable[t];
    }
    // The detour calls the original once, so detoured and plain calls both count once. A call lost
    // or run twice during the switch would break the equality.
    EXPECT_EQ(originalCalls.load(), total) << "every call reached the original exactly once";
    EXPECT_EQ(Counting<K>::detourCalls.load(), throughDetour);
    // Each thread makes 20000 calls after seeing the flag, so at least 80000 go through the
    // detour.
    EXPECT_GE(throughDetour, threads * callsAfter);
    EXPECT_EQ(missed, 0) << "after the switch every call went through the detour";
}

TEST(HookThreads, CompiledFunction) {
    switchOnUnderLoad<0>(reinterpret_cast<void*>(&hooktest::counted), hooktest::countedCalls);
}

TEST(HookThreads, PatchWithinOneWord) {
    switchOnUnderLoad<1>(countingCode<1>(0), Counting<1>::originalCalls);
}

TEST(HookThreads, PatchAcrossWordsWithinABlock) {
    switchOnUnderLoad<2>(countingCode<2>(6), Counting<2>::originalCalls);
}

TEST(HookThreads, PatchAcrossSixteenByteBlocks) {
    switchOnUnderLoad<3>(countingCode<3>(13), Counting<3>::originalCalls);
}

} // namespace
