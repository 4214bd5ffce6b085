#include "platform/os/threads_windows.hpp"

#include <windows.h>

#include <winternl.h>

#include <algorithm>
#include <cstring>

namespace brindle::os {
namespace {

// Pages straight from the system: usable while a suspended thread holds the heap's lock.
void* takePages(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void givePagesBack(void* pages) {
    if (pages != nullptr)
        VirtualFree(pages, 0, MEM_RELEASE);
}

constexpr NTSTATUS lengthMismatch = static_cast<NTSTATUS>(0xC0000004);

// The system's list of processes and their threads, read into pages of its own.
class ThreadList {
  public:
    ThreadList() = default;
    ~ThreadList() { givePagesBack(buffer_); }
    ThreadList(const ThreadList&) = delete;
    ThreadList& operator=(const ThreadList&) = delete;

    // Calls visit with the id of every thread of this process but the calling one; false when the
    // list could not be read.
    template <typename Visit> bool forEachOther(Visit visit) {
        if (!read())
            return false;
        const DWORD process = GetCurrentProcessId(), self = GetCurrentThreadId();
        const auto* at = static_cast<const std::uint8_t*>(buffer_);
        for (;;) {
            const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(at);
            if (HandleToULong(info->UniqueProcessId) == process) {
                // The process's threads follow its own entry.
                const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(info + 1);
                for (ULONG i = 0; i < info->NumberOfThreads; ++i) {
                    const DWORD id = HandleToULong(threads[i].ClientId.UniqueThread);
                    if (id != self)
                        visit(id);
                }
                return true;
            }
            if (info->NextEntryOffset == 0)
                return false;
            at += info->NextEntryOffset;
        }
    }

  private:
    bool read() {
        for (int tries = 0; tries < 8; ++tries) {
            if (buffer_ == nullptr && (buffer_ = takePages(size_)) == nullptr)
                return false;
            ULONG needed = 0;
            const NTSTATUS status = NtQuerySystemInformation(SystemProcessInformation, buffer_,
                                                             static_cast<ULONG>(size_), &needed);
            if (status >= 0)
                return true;
            if (status != lengthMismatch)
                return false;
            // Threads keep starting elsewhere: room to spare.
            givePagesBack(buffer_);
            buffer_ = nullptr;
            size_ = std::max<std::size_t>(2 * size_, std::size_t{needed} + 0x10000);
        }
        return false;
    }

    void* buffer_ = nullptr;
    std::size_t size_ = 0x40000;
};

// Rounds of reading the list and suspending the newcomers; a thread that starts threads faster than
// they can be suspended, and cannot be suspended itself, does not keep the patch waiting for ever.
constexpr int mostRounds = 64;

} // namespace

OtherThreadsStopped::OtherThreadsStopped() {
    ThreadList list;
    for (int round = 0; round < mostRounds; ++round) {
        bool newcomer = false, room = true;
        const bool read = list.forEachOther([&](DWORD id) {
            if (room && !knows(id)) {
                newcomer = true;
                room = hold(id);
            }
        });
        if (!read || !newcomer || !room)
            break;
    }
}

OtherThreadsStopped::~OtherThreadsStopped() {
    for (std::size_t i = 0; i < count_; ++i) {
        if (held_[i].thread != nullptr) {
            ResumeThread(held_[i].thread);
            CloseHandle(held_[i].thread);
        }
    }
    givePagesBack(held_);
}

bool OtherThreadsStopped::knows(unsigned long id) const {
    return std::any_of(held_, held_ + count_, [id](const Held& held) { return held.id == id; });
}

bool OtherThreadsStopped::hold(unsigned long id) {
    if (count_ == capacity_) {
        const std::size_t grown = capacity_ == 0 ? 1024 : 2 * capacity_;
        auto* larger = static_cast<Held*>(takePages(grown * sizeof(Held)));
        if (larger == nullptr)
            return false;
        if (count_ > 0)
            std::memcpy(larger, held_, count_ * sizeof(Held));
        givePagesBack(held_);
        held_ = larger;
        capacity_ = grown;
    }
    HANDLE thread =
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT | THREAD_QUERY_INFORMATION,
                   FALSE, id);
    if (thread != nullptr && SuspendThread(thread) == static_cast<DWORD>(-1)) {
        CloseHandle(thread);
        thread = nullptr;
    }
    // Not waited for until it has stopped (by asking for its context): a thread still being created
    // may never answer, under Wine at least. What a thread starts before its suspension takes hold is
    // found by the next round when it is there by then.
    held_[count_++] = {id, thread};
    return true;
}

void OtherThreadsStopped::moveOutOf(std::uintptr_t begin, std::uintptr_t end,
                                    std::span<const ThreadMove> moves) {
    for (std::size_t i = 0; i < count_; ++i) {
        HANDLE thread = held_[i].thread;
        if (thread == nullptr)
            continue;
        CONTEXT context;
        context.ContextFlags = CONTEXT_CONTROL;
        if (!GetThreadContext(thread, &context))
            continue;
        const auto ip = static_cast<std::uintptr_t>(context.Rip);
        if (ip <= begin || ip >= end)
            continue;
        const auto move =
            std::find_if(moves.begin(), moves.end(), [&](const ThreadMove& m) { return m.first == ip; });
        if (move == moves.end())
            continue;
        context.Rip = move->second;
        SetThreadContext(thread, &context);
    }
}

} // namespace brindle::os
