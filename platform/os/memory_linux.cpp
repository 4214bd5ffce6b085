#include "platform/os/memory.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

namespace brindle::os {
namespace {

constexpr std::uintptr_t lowestAddress = 0x10000;
constexpr std::uintptr_t highestAddress = 0x7FFFFFFFF000; // top of the 47-bit user half

struct Mapping {
    std::uintptr_t begin, end;
    int protection;
};

std::vector<Mapping> readMappings() {
    std::vector<Mapping> mappings;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto dash = line.find('-'), space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || space + 4 >= line.size())
            continue;
        const int protection = (line[space + 1] == 'r' ? PROT_READ : 0) |
                               (line[space + 2] == 'w' ? PROT_WRITE : 0) |
                               (line[space + 3] == 'x' ? PROT_EXEC : 0);
        mappings.push_back({std::stoull(line.substr(0, dash), nullptr, 16),
                            std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16), protection});
    }
    return mappings;
}

std::uintptr_t pageSize() {
    return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
}

// Whole-word stores of code: an aligned 8-byte store, or a 16-byte compare-exchange.
void storeWithin8(std::uint8_t* at, std::span<const std::uint8_t> bytes) {
    auto* word = reinterpret_cast<std::uint64_t*>(reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t{7});
    std::uint64_t value = __atomic_load_n(word, __ATOMIC_SEQ_CST);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&value) + (at - reinterpret_cast<std::uint8_t*>(word)),
                bytes.data(), bytes.size());
    __atomic_store_n(word, value, __ATOMIC_SEQ_CST);
}

void storeWithin16(std::uint8_t* at, std::span<const std::uint8_t> bytes) {
    auto* block =
        reinterpret_cast<std::uint64_t*>(reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t{15});
    std::uint64_t low = block[0], high = block[1];
    bool done = false;
    while (!done) {
        std::uint64_t wanted[2] = {low, high};
        std::memcpy(reinterpret_cast<std::uint8_t*>(wanted) + (at - reinterpret_cast<std::uint8_t*>(block)),
                    bytes.data(), bytes.size());
        asm volatile("lock cmpxchg16b %1"
                     : "=@ccz"(done), "+m"(*reinterpret_cast<unsigned __int128*>(block)), "+a"(low),
                       "+d"(high)
                     : "b"(wanted[0]), "c"(wanted[1])
                     : "memory");
    }
}

// Bytes that cross a 16-byte boundary: a breakpoint on the first byte holds every arriving thread,
// which the trap handler sends back to retry until the rest is written.
std::atomic<std::uintptr_t> heldAddress{0};
struct sigaction previousTrapAction {};

void onTrap(int signal, siginfo_t* info, void* context) {
    auto* machine = static_cast<ucontext_t*>(context);
    const auto ip = static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RIP]);
    // Ours while the patch lasts, or already gone again when this thread gets here: retry.
    const auto held = heldAddress.load();
    const auto breakpoint = ip - 1;
    if (breakpoint == held ||
        __atomic_load_n(reinterpret_cast<const std::uint8_t*>(breakpoint), __ATOMIC_SEQ_CST) != 0xCC) {
        machine->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(breakpoint);
        sched_yield();
        return;
    }
    if (previousTrapAction.sa_flags & SA_SIGINFO) {
        previousTrapAction.sa_sigaction(signal, info, context);
    } else if (previousTrapAction.sa_handler != SIG_DFL && previousTrapAction.sa_handler != SIG_IGN) {
        previousTrapAction.sa_handler(signal);
    } else if (previousTrapAction.sa_handler == SIG_DFL) {
        sigaction(SIGTRAP, &previousTrapAction, nullptr);
        raise(SIGTRAP);
    }
}

void storeHoldingThreads(std::uint8_t* at, std::span<const std::uint8_t> bytes) {
    // The handler stays installed: a thread may still be on its way into it after the patch ends.
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = onTrap;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGTRAP, &action, &previousTrapAction) == 0;
    }();
    (void)installed;
    heldAddress.store(reinterpret_cast<std::uintptr_t>(at));
    __atomic_store_n(at, std::uint8_t{0xCC}, __ATOMIC_SEQ_CST);
    for (std::size_t i = 1; i < bytes.size(); ++i)
        __atomic_store_n(at + i, bytes[i], __ATOMIC_SEQ_CST);
    __atomic_store_n(at, bytes[0], __ATOMIC_SEQ_CST);
    heldAddress.store(0);
}

} // namespace

std::optional<MemoryRegion> queryRegion(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto mappings = readMappings();
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        if (at < mappings[i].begin || at >= mappings[i].end)
            continue;
        const int access = mappings[i].protection;
        MemoryRegion region{mappings[i].begin, mappings[i].end, (access & PROT_READ) != 0,
                            (access & PROT_WRITE) != 0, (access & PROT_EXEC) != 0};
        for (std::size_t j = i + 1;
             j < mappings.size() && mappings[j].begin == region.end && mappings[j].protection == access; ++j)
            region.end = mappings[j].end;
        return region;
    }
    return std::nullopt;
}

std::size_t allocationGranularity() {
    return 0x10000;
}

void* allocateNear(const void* origin, std::size_t size, std::size_t reach) {
    const auto target = reinterpret_cast<std::uintptr_t>(origin);
    const std::uintptr_t granularity = allocationGranularity();
    const std::uintptr_t low = std::max(lowestAddress, target > reach ? target - reach : 0);
    const std::uintptr_t high = std::min(highestAddress, target + reach);
    auto alignUp = [&](std::uintptr_t a) { return (a + granularity - 1) & ~(granularity - 1); };
    auto alignDown = [&](std::uintptr_t a) { return a & ~(granularity - 1); };

    // The closest aligned place in each gap between mappings, both sides of the target.
    std::vector<std::uintptr_t> candidates;
    std::uintptr_t gapBegin = 0;
    auto consider = [&](std::uintptr_t begin, std::uintptr_t end) {
        begin = std::max(begin, low);
        end = std::min(end, high);
        if (end <= begin || end - begin < size)
            return;
        const std::uintptr_t first = alignUp(begin), last = alignDown(end - size);
        if (first > last)
            return;
        candidates.push_back(std::clamp(alignDown(target), first, last));
        candidates.push_back(first);
        candidates.push_back(last);
    };
    for (const auto& mapping : readMappings()) {
        consider(gapBegin, mapping.begin);
        gapBegin = std::max(gapBegin, mapping.end);
    }
    consider(gapBegin, highestAddress);
    auto distance = [&](std::uintptr_t a) { return a > target ? a - target : target - a; };
    std::sort(candidates.begin(), candidates.end(),
              [&](std::uintptr_t a, std::uintptr_t b) { return distance(a) < distance(b); });

    for (const auto candidate : candidates) {
        void* block = mmap(reinterpret_cast<void*>(candidate), size, PROT_READ | PROT_WRITE | PROT_EXEC,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (block == MAP_FAILED)
            continue;
        if (block == reinterpret_cast<void*>(candidate))
            return block;
        munmap(block, size); // a kernel that took the address only as a hint
    }
    return nullptr;
}

void release(void* block, std::size_t size) {
    munmap(block, size);
}

bool patchCode(void* address, std::span<const std::uint8_t> bytes, const MemoryRegion& region,
               const std::vector<ThreadMove>&) {
    auto* at = static_cast<std::uint8_t*>(address);
    const auto page = pageSize();
    const auto first = reinterpret_cast<std::uintptr_t>(at) & ~(page - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(at) + bytes.size() - 1) & ~(page - 1);

    auto access = [](const MemoryRegion& r) {
        return (r.readable ? PROT_READ : 0) | (r.writable ? PROT_WRITE : 0) | (r.executable ? PROT_EXEC : 0);
    };
    std::vector<std::pair<std::uintptr_t, int>> restore;
    for (auto p = first; p <= last; p += page) {
        if (p >= region.begin && p < region.end) {
            restore.emplace_back(p, access(region));
            continue;
        }
        const auto other = queryRegion(reinterpret_cast<const void*>(p));
        if (!other)
            return false;
        restore.emplace_back(p, access(*other));
    }
    // Execute stays on throughout: other threads may be running this very page.
    if (mprotect(reinterpret_cast<void*>(first), last - first + page, PROT_READ | PROT_WRITE | PROT_EXEC) !=
        0)
        return false;

    const auto offset = reinterpret_cast<std::uintptr_t>(at);
    if ((offset & 7) + bytes.size() <= 8)
        storeWithin8(at, bytes);
    else if ((offset & 15) + bytes.size() <= 16)
        storeWithin16(at, bytes);
    else
        storeHoldingThreads(at, bytes);

    bool restored = true;
    for (const auto& [p, protection] : restore)
        restored = mprotect(reinterpret_cast<void*>(p), page, protection) == 0 && restored;
    return restored;
}

} // namespace brindle::os
