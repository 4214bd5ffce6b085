// Switching a hook on while other threads keep calling its target: Windows suspends them around the
// patch, and moves a thread that stands inside the patched bytes.
#include "platform/hook/hook_engine.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Function = int (*)(int);

// The machine code from countingCode adds to this counter through its raw address, while
// detourCalls is counted in C++.
std::atomic<long> originalCalls{0};
std::atomic<long> detourCalls{0};
void* original = nullptr;

int detour(int x) {
    detourCalls.fetch_add(1, std::memory_order_relaxed);
    // The added 100 marks the path taken: a call with 1 returns 2 from the original code alone and
    // 102 through the detour.
    return reinterpret_cast<Function>(original)(x) + 100;
}

// mov rax, &originalCalls; lock add qword [rax], 1; lea eax, [rcx+1]; ret, placed `offset` bytes into
// fresh executable memory, so that the patched bytes cross a 16-byte boundary.
void* countingCode(std::size_t offset) {
    // With an offset of 13 the ten-byte mov fills bytes 13 to 22 and so crosses the boundary at
    // 16.
    std::vector<std::uint8_t> code(offset, 0xCC);
    code.insert(code.end(), {0x48, 0xB8});
    const auto counter = reinterpret_cast<std::uintptr_t>(&originalCalls);
    // The immediate operand of mov is little-endian, so the lowest byte of the address goes first.
    for (int i = 0; i < 8; ++i)
        code.push_back(static_cast<std::uint8_t>(counter >> (8 * i)));
    code.insert(code.end(), {0xF0, 0x48, 0x83, 0x00, 0x01, 0x8D, 0x41, 0x01, 0xC3});
    auto* page = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
    std::memcpy(page, code.data(), code.size());
    DWORD previous = 0;
    VirtualProtect(page, 4096, PAGE_EXECUTE_READ, &previous);
    return page + offset;
}

TEST(WindowsHookThreads, EveryCallAfterTheSwitchGoesThroughTheDetour) {
    const auto init = MH_Initialize();
    ASSERT_TRUE(init == MH_OK || init == MH_ERROR_ALREADY_INITIALIZED);
    void* target = countingCode(13);
    ASSERT_EQ(MH_CreateHookEx(1, target, reinterpret_cast<void*>(&detour), &original), MH_OK);

    constexpr int threads = 4;
    constexpr long callsAfter = 20000;
    std::atomic<int> running{0};
    std::atomic<bool> enabled{false};
    std::vector<long> wrong(threads, 0), detoured(threads, 0);
    // The volatile pointer is read again for each call, which keeps the compiler from calling or
    // inlining a known target.
    Function volatile call = reinterpret_cast<Function>(target);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            running.fetch_add(1);
            for (long after = 0; after < callsAfter;) {
                // The flag has to be read before the call. Read afterwards, it could be true for a
                // call that began before the switch, whose plain 2 would then count as wrong.
                const bool sawEnabled = enabled.load();
                const int result = call(1);
                if (result == 102)
                    ++detoured[t];
                else if (sawEnabled || result != 2)
                    ++wrong[t];
                if (sawEnabled)
                    ++after;
            }
        });
    }
    while (running.load() < threads)
        std::this_thread::yield();
    // Gives the workers time to be well inside their loops when the patch is made.
    Sleep(20);
    EXPECT_EQ(MH_EnableHookEx(1, target), MH_OK);
    enabled.store(true);
    for (auto& worker : workers)
        worker.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
        EXPECT_GE(detoured[t], callsAfter) << "thread " << t;
    }
    EXPECT_GE(detourCalls.load(), threads * callsAfter);
    // Each detoured call also runs the original code, and calls before the switch count there
    // alone, so this total cannot be the smaller one.
    EXPECT_EQ(originalCalls.load() >= detourCalls.load(), true);
}

} // namespace
