#include "platform/os/memory.hpp"

#include "platform/os/threads_windows.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace brindle::os {
namespace {

// PAGE_GUARD is a modifier on top of a base protection, so it is tested first: PAGE_READWRITE |
// PAGE_GUARD still raises an exception on the first touch. Plain PAGE_EXECUTE does not count as
// readable.
bool isReadable(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS))
        return false;
    return (protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                       PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

// Copy-on-write pages count as writable: a write succeeds and gives the process its own copy of
// the page.
bool isWritable(DWORD protect) {
    return (protect & (PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) !=
           0;
}

bool isExecutable(DWORD protect) {
    return (protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) !=
           0;
}

// With an explicit address VirtualAlloc fails rather than choosing another place, so null means
// that something already occupies part of the range.
void* tryAllocate(std::uintptr_t at, std::size_t size) {
    return VirtualAlloc(reinterpret_cast<void*>(at), size, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE);
}

std::atomic<bool> restoresRefused{false};

} // namespace

// The region begins at the page holding the address, not at the start of the surrounding mapping,
// and its end is exclusive. Free and merely reserved memory gives nullopt. The size argument is
// unused, since the system reports the extent itself.
std::optional<MemoryRegion> queryRegion(const void* address, std::size_t) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(address, &info, sizeof info) == 0 || info.State != MEM_COMMIT)
        return std::nullopt;
    const auto begin = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
    return MemoryRegion{begin, begin + info.RegionSize, isReadable(info.Protect), isWritable(info.Protect),
                        isExecutable(info.Protect)};
}

std::size_t allocationGranularity() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
}

void* allocateNear(const void* origin, std::size_t size, std::size_t reach) {
    const auto target = reinterpret_cast<std::uintptr_t>(origin);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const auto step = static_cast<std::uintptr_t>(info.dwAllocationGranularity);
    // The masks need a power of two. With a step of 0x10000, 0x12345678 goes down to 0x12340000
    // and up to 0x12350000.
    auto alignDown = [&](std::uintptr_t a) { return a & ~(step - 1); };
    auto alignUp = [&](std::uintptr_t a) { return (a + step - 1) & ~(step - 1); };
    // Clamped at 0 so that a target smaller than the reach does not wrap around. This limit holds
    // for a block's start, the upper one for its end.
    const auto lowest = alignUp(std::max(reinterpret_cast<std::uintptr_t>(info.lpMinimumApplicationAddress),
                                         target > reach ? target - reach : 0));
    const auto highest =
        std::min(reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress), target + reach);

    // The closest free place at or below `at`, and at or above it.
    auto freeBelow = [&](std::uintptr_t at) -> std::optional<std::uintptr_t> {
        while (at >= lowest) {
            MEMORY_BASIC_INFORMATION region;
            if (VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == 0)
                return std::nullopt;
            const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress),
                       end = base + region.RegionSize;
            if (region.State == MEM_FREE && end - base >= size) {
                const auto candidate = alignDown(std::min(at, end - size));
                if (candidate >= base && candidate >= lowest)
                    return candidate;
            }
            // Stops before the next step down would leave the range or base - 1 would wrap below
            // zero.
            if (base < lowest + step)
                return std::nullopt;
            // VirtualQuery reports only from the queried page upward, so the walk down goes on
            // from just below that page.
            at = alignDown(base - 1);
        }
        return std::nullopt;
    };
    auto freeAbove = [&](std::uintptr_t at) -> std::optional<std::uintptr_t> {
        while (at + size <= highest) {
            MEMORY_BASIC_INFORMATION region;
            if (VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == 0)
                return std::nullopt;
            const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress),
                       end = base + region.RegionSize;
            if (region.State == MEM_FREE) {
                const auto candidate = alignUp(std::max(at, base));
                if (candidate + size <= end && candidate + size <= highest)
                    return candidate;
            }
            at = alignUp(end);
        }
        return std::nullopt;
    };

    // The two searches start on neighbouring granules, so they never propose the same address.
    std::uintptr_t downFrom = alignDown(target), upFrom = alignDown(target) + step;
    for (;;) {
        const auto below = freeBelow(downFrom), above = freeAbove(upFrom);
        if (!below && !above)
            return nullptr;
        // The nearer side wins, and a tie goes below. For target 0x12345678 with both neighbours
        // free, 0x12340000 is 0x5678 away and 0x12350000 is 0xA988 away, so the lower one is
        // tried.
        const bool takeBelow = below && (!above || target - *below <= *above - target);
        const auto at = takeBelow ? *below : *above;
        if (void* block = tryAllocate(at, size))
            return block;
        // Taken meanwhile by another thread: look further out on that side.
        if (takeBelow)
            downFrom = at >= step ? at - step : 0;
        else
            upFrom = at + step;
        if (downFrom < lowest && upFrom + size > highest)
            return nullptr;
    }
}

void release(void* block, std::size_t) {
    // MEM_RELEASE requires size 0 and the exact address VirtualAlloc returned; the whole
    // reservation goes at once.
    VirtualFree(block, 0, MEM_RELEASE);
}

std::vector<PatchOutcome> patchCode(std::span<const CodePatch> patches) {
    std::vector<PatchOutcome> outcomes(patches.size(), PatchOutcome::NotWritten);
    // The protection each patch found, taken before any thread stops: a stopped thread may hold the
    // heap's lock.
    std::vector<DWORD> previous(patches.size(), 0);
    std::vector<bool> open(patches.size(), false);
    for (std::size_t i = 0; i < patches.size(); ++i)
        open[i] = patches[i].bytes.empty() || VirtualProtect(patches[i].address, patches[i].bytes.size(),
                                                             PAGE_EXECUTE_READWRITE, &previous[i]) != 0;
    {
        OtherThreadsStopped stopped;
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const auto& patch = patches[i];
            if (!open[i] || patch.bytes.empty())
                continue;
            const auto begin = reinterpret_cast<std::uintptr_t>(patch.address);
            stopped.moveOutOf(begin, begin + patch.bytes.size(), patch.moves);
            std::memcpy(patch.address, patch.bytes.data(), patch.bytes.size());
            FlushInstructionCache(GetCurrentProcess(), patch.address, patch.bytes.size());
        }
    }
    // In reverse, so that a page two patches share ends with the protection the first one found.
    for (std::size_t i = patches.size(); i-- > 0;) {
        if (!open[i])
            continue;
        DWORD ignored = 0;
        const bool restored =
            patches[i].bytes.empty() ||
            (!restoresRefused.load() &&
             VirtualProtect(patches[i].address, patches[i].bytes.size(), previous[i], &ignored) != 0);
        outcomes[i] = restored ? PatchOutcome::Written : PatchOutcome::LeftWritable;
    }
    return outcomes;
}

MemoryBatch::MemoryBatch() = default;
MemoryBatch::~MemoryBatch() = default;

// Nothing to switch here: queryRegion asks the system on every call.
void answerFromMapFile(bool) {}

void refuseAccessRestores(bool enabled) {
    restoresRefused.store(enabled);
}

} // namespace brindle::os
