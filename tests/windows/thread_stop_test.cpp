// Holding every other thread still while threads keep starting threads: the ones started while the
// others were being suspended are suspended too before the stop counts as done.
#include "platform/os/threads_windows.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <winternl.h>

#include <atomic>

namespace {

// A chain of threads, each starting the next one and ending: there is always a thread that is about
// to start another.
std::atomic<bool> chainStops{false};
std::atomic<int> chainAlive{0};

DWORD WINAPI chainLink(void*) {
    if (!chainStops.load()) {
        chainAlive.fetch_add(1);
        HANDLE next = CreateThread(nullptr, 0, &chainLink, nullptr, 0, nullptr);
        if (next != nullptr)
            CloseHandle(next);
        else
            chainAlive.fetch_sub(1);
    }
    chainAlive.fetch_sub(1);
    return 0;
}

// Counts the threads of this process, but the calling one, that were running until now. Uses no
// heap (the suspended threads may hold its lock): the list is read into the caller's pages.
struct Running {
    int threads = 0;
    bool listRead = false;
};

Running runningOthers(void* pages, ULONG size) {
    Running running;
    if (NtQuerySystemInformation(SystemProcessInformation, pages, size, nullptr) < 0)
        return running;
    const DWORD process = GetCurrentProcessId(), self = GetCurrentThreadId();
    const auto* at = static_cast<const std::uint8_t*>(pages);
    for (;;) {
        const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(at);
        if (HandleToULong(info->UniqueProcessId) == process) {
            running.listRead = true;
            const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(info + 1);
            for (ULONG i = 0; i < info->NumberOfThreads; ++i) {
                const DWORD id = HandleToULong(threads[i].ClientId.UniqueThread);
                if (id == self)
                    continue;
                HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, id);
                if (thread == nullptr)
                    continue; // ended meanwhile
                // A count of 0 before this suspension: nobody held the thread.
                const DWORD before = SuspendThread(thread);
                if (before != static_cast<DWORD>(-1)) {
                    running.threads += before == 0 ? 1 : 0;
                    ResumeThread(thread);
                }
                CloseHandle(thread);
            }
            return running;
        }
        if (info->NextEntryOffset == 0)
            return running;
        at += info->NextEntryOffset;
    }
}

TEST(WindowsThreadStop, ThreadsStartedMeanwhileAreStoppedToo) {
    constexpr ULONG size = 4 << 20;
    void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(pages, nullptr);
    chainAlive.fetch_add(1);
    HANDLE first = CreateThread(nullptr, 0, &chainLink, nullptr, 0, nullptr);
    ASSERT_NE(first, nullptr);
    CloseHandle(first);

    constexpr int stops = 300;
    int leftRunning = 0, unread = 0;
    for (int i = 0; i < stops; ++i) {
        Running running;
        {
            const brindle::os::OtherThreadsStopped stopped;
            running = runningOthers(pages, size);
        }
        leftRunning += running.threads;
        unread += running.listRead ? 0 : 1;
    }
    chainStops.store(true);
    while (chainAlive.load() > 0)
        Sleep(1);
    VirtualFree(pages, 0, MEM_RELEASE);
    EXPECT_EQ(unread, 0);
    EXPECT_EQ(leftRunning, 0) << "threads left running while the others were stopped, over " << stops
                              << " stops";
}

} // namespace
