#include "platform/os/memory.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

namespace brindle::os {
namespace {

constexpr std::uintptr_t lowestAddress = 0x10000;
constexpr std::uintptr_t highestAddress = 0x7FFFFFFFF000; // top of the 47-bit user half

struct Mapping {
    std::uintptr_t begin, end;
    int protection;
};

// The kernel's question about one address of the map file (Linux 6.11; not in every libc's headers).
struct ProcmapQuery {
    std::uint64_t size = sizeof(ProcmapQuery);
    std::uint64_t queryFlags = 0;
    std::uint64_t queryAddress = 0;
    std::uint64_t vmaStart = 0, vmaEnd = 0, vmaFlags = 0, vmaPageSize = 0, vmaOffset = 0, inode = 0;
    std::uint32_t devMajor = 0, devMinor = 0, vmaNameSize = 0, buildIdSize = 0;
    std::uint64_t vmaNameAddress = 0, buildIdAddress = 0;
};
static_assert(sizeof(ProcmapQuery) == 104);
constexpr unsigned long procmapQueryRequest = _IOWR('f', 17, ProcmapQuery);
constexpr std::uint64_t coveringOrNextMapping = 0x10;
constexpr std::uint64_t mappingReadable = 1, mappingWritable = 2, mappingExecutable = 4;

std::atomic<bool> mapFileOnly{false};
std::atomic<bool> restoresRefused{false};

// Descriptors 0 to 2 belong to the standard streams even while one is closed: a file of ours never
// takes their place, or a reader of standard input would read it.
int openMapFile() {
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && fd < 3) {
        const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        fd = high;
    }
    return fd;
}

// Counts the forks this process came out of, so that the map file is reopened in a child, whose
// /proc/self is another process, without asking for the process id on every question.
std::atomic<unsigned> forksSeen{0};

void onForkedChild() {
    forksSeen.fetch_add(1);
}

// The map file kept open for the kernel's per-address answers.
class KernelQueries {
  public:
    enum class Outcome { Found, None, CannotAsk };

    KernelQueries() { pthread_atfork(nullptr, nullptr, &onForkedChild); }

    Outcome next(std::uintptr_t at, Mapping& out) {
        std::lock_guard lock(mutex_);
        if (unsupported_)
            return Outcome::CannotAsk;
        if (const unsigned forks = forksSeen.load(); fd_ < 0 || forks_ != forks) {
            if (fd_ >= 0)
                close(fd_);
            fd_ = openMapFile();
            forks_ = forks;
            if (fd_ < 0)
                return Outcome::CannotAsk;
        }
        ProcmapQuery query;
        query.queryFlags = coveringOrNextMapping;
        query.queryAddress = at;
        if (ioctl(fd_, procmapQueryRequest, &query) != 0) {
            if (errno == ENOENT)
                return Outcome::None;
            if (errno == ENOTTY || errno == EINVAL || errno == EOPNOTSUPP)
                unsupported_ = true;
            return Outcome::CannotAsk;
        }
        out = {static_cast<std::uintptr_t>(query.vmaStart), static_cast<std::uintptr_t>(query.vmaEnd),
               ((query.vmaFlags & mappingReadable) ? PROT_READ : 0) |
                   ((query.vmaFlags & mappingWritable) ? PROT_WRITE : 0) |
                   ((query.vmaFlags & mappingExecutable) ? PROT_EXEC : 0)};
        return Outcome::Found;
    }

  private:
    std::mutex mutex_;
    int fd_ = -1;
    unsigned forks_ = 0;
    bool unsupported_ = false;
};

KernelQueries& kernelQueries() {
    static KernelQueries queries;
    return queries;
}

// One line of the map file: "begin-end perms ...". Anything else is skipped; nothing here throws.
std::optional<Mapping> parseMapLine(std::string_view line) {
    std::uintptr_t begin = 0, end = 0;
    const char* const first = line.data();
    const char* const last = first + line.size();
    auto parsed = std::from_chars(first, last, begin, 16);
    if (parsed.ec != std::errc{} || parsed.ptr == last || *parsed.ptr != '-')
        return std::nullopt;
    parsed = std::from_chars(parsed.ptr + 1, last, end, 16);
    if (parsed.ec != std::errc{} || last - parsed.ptr < 4 || *parsed.ptr != ' ' || end <= begin)
        return std::nullopt;
    const char* perms = parsed.ptr + 1;
    return Mapping{begin, end,
                   (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                       (perms[2] == 'x' ? PROT_EXEC : 0)};
}

std::vector<Mapping> readMapFile() {
    std::vector<Mapping> mappings;
    const int fd = openMapFile();
    if (fd < 0)
        return mappings;
    std::string text;
    char buffer[65536];
    for (;;) {
        const auto got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        const auto line = rest.substr(0, newline);
        if (const auto mapping = parseMapLine(line);
            mapping && (mappings.empty() || mapping->begin >= mappings.back().end))
            mappings.push_back(*mapping);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
    }
    return mappings;
}

// One reading of the map file shared by the questions of a batch (MemoryBatch) on this thread, owned
// here and freed when the outermost batch ends. Nothing thread-local may have a destructor: the C
// library registers it under the dynamic loader's lock on the thread's first use, and start-up holds
// that lock while a mod's own thread may be hooking.
struct BatchReading {
    int depth = 0;
    std::vector<Mapping>* file = nullptr;
};
static_assert(std::is_trivially_destructible_v<BatchReading>);
thread_local BatchReading batchReading;

void forgetBatchReading() {
    delete batchReading.file;
    batchReading.file = nullptr;
}

// The mappings as one piece of work sees them: the kernel's answer of the moment for each address
// where it can be asked, else one reading of the map file for the piece of work, or for the batch
// it belongs to.
class MapView {
  public:
    // The mapping that holds `at`, or else the first one above it.
    std::optional<Mapping> next(std::uintptr_t at) {
        if (!mapFileOnly.load()) {
            Mapping found{};
            switch (kernelQueries().next(at, found)) {
            case KernelQueries::Outcome::Found:
                return found;
            case KernelQueries::Outcome::None:
                return std::nullopt;
            case KernelQueries::Outcome::CannotAsk:
                break;
            }
        }
        const auto& file = reading();
        const auto found = std::upper_bound(file.begin(), file.end(), at,
                                            [](std::uintptr_t a, const Mapping& m) { return a < m.end; });
        if (found == file.end())
            return std::nullopt;
        return *found;
    }
    // After a change of our own: the next question reads the file again.
    void forget() {
        if (batchReading.depth > 0)
            forgetBatchReading();
        else
            own_.reset();
    }

  private:
    const std::vector<Mapping>& reading() {
        if (batchReading.depth == 0) {
            if (!own_)
                own_ = readMapFile();
            return *own_;
        }
        if (batchReading.file == nullptr)
            batchReading.file = new std::vector<Mapping>(readMapFile());
        return *batchReading.file;
    }
    std::optional<std::vector<Mapping>> own_;
};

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

MemoryBatch::MemoryBatch() {
    ++batchReading.depth;
}

MemoryBatch::~MemoryBatch() {
    if (--batchReading.depth == 0)
        forgetBatchReading();
}

void answerFromMapFile(bool enabled) {
    mapFileOnly.store(enabled);
}

void refuseAccessRestores(bool enabled) {
    restoresRefused.store(enabled);
}

std::optional<MemoryRegion> queryRegion(const void* address, std::size_t wanted) {
    // Runs of same-access mappings longer than this are cut: no caller reads that far.
    constexpr int mostMappingsJoined = 64;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    MapView maps;
    const auto mapping = maps.next(at);
    if (!mapping || mapping->begin > at)
        return std::nullopt;
    const int access = mapping->protection;
    MemoryRegion region{mapping->begin, mapping->end, (access & PROT_READ) != 0, (access & PROT_WRITE) != 0,
                        (access & PROT_EXEC) != 0};
    for (int joined = 0; joined < mostMappingsJoined && region.end - at < wanted; ++joined) {
        const auto following = maps.next(region.end);
        if (!following || following->begin != region.end || following->protection != access)
            break;
        region.end = following->end;
    }
    return region;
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
    MapView maps;

    // Two walks away from the target, one mapping per step, the one whose frontier is nearer first.
    // Everything between the target and `up` (above) or `down` (below) is known to be taken. Past
    // the first steps each one leaps to twice its distance: thousands of libraries side by side are
    // crossed in a few questions, at the price of a place up to twice as far as the closest.
    constexpr int closeSteps = 32;
    int steps = 0;
    std::uintptr_t up = target, down = alignDown(target) + granularity;
    bool upDone = false, downDone = false;
    constexpr std::uintptr_t notFound = 0; // below lowestAddress, never a place of ours
    std::uintptr_t upFree = notFound, downFree = notFound;
    auto taken = [&](std::uintptr_t candidate) -> std::optional<Mapping> {
        const auto mapping = maps.next(candidate);
        if (!mapping || (mapping->begin >= candidate && mapping->begin - candidate >= size))
            return std::nullopt;
        return mapping;
    };
    auto stepUp = [&] {
        const auto candidate = alignUp(up);
        if (candidate > high || high - candidate < size) {
            upDone = true;
            return;
        }
        const auto mapping = taken(candidate);
        if (!mapping)
            upFree = candidate;
        else if (++steps <= closeSteps || mapping->end - target > (high - target) / 2)
            up = mapping->end;
        else
            up = std::max(mapping->end, target + 2 * (mapping->end - target));
    };
    auto stepDown = [&] {
        if (down < low + size || alignDown(down - size) < low) {
            downDone = true;
            return;
        }
        const auto candidate = alignDown(down - size);
        const auto mapping = taken(candidate);
        if (!mapping) {
            downFree = candidate;
            return;
        }
        down = std::min(down, mapping->begin);
        if (++steps > closeSteps) {
            const auto distance = target - down;
            down = target - down > target / 2 ? 0 : std::min(down, target - 2 * distance);
        }
    };
    for (int attempts = 0; attempts < 64;) {
        const bool upOpen = !upDone && upFree == notFound, downOpen = !downDone && downFree == notFound;
        const auto upDistance = up - target, downDistance = target > down ? target - down : 0;
        // A free place found on one side is the closest once the other side's frontier lies further.
        bool above;
        if (upFree != notFound && (!downOpen || upFree - target <= downDistance)) {
            above = true;
        } else if (downFree != notFound && (!upOpen || target - downFree <= upDistance)) {
            above = false;
        } else if (upOpen && (!downOpen || upDistance <= downDistance)) {
            stepUp();
            continue;
        } else if (downOpen) {
            stepDown();
            continue;
        } else {
            return nullptr;
        }
        const auto candidate = above ? upFree : downFree;
        ++attempts;
        void* block = mmap(reinterpret_cast<void*>(candidate), size, PROT_READ | PROT_WRITE | PROT_EXEC,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (block == reinterpret_cast<void*>(candidate)) {
            maps.forget();
            return block;
        }
        if (block != MAP_FAILED)
            munmap(block, size); // a kernel that took the address only as a hint
        // Taken meanwhile: go on past it on that side, with a fresh view of the map.
        maps.forget();
        if (above) {
            upFree = notFound;
            up = candidate + size;
        } else {
            downFree = notFound;
            down = candidate;
        }
    }
    return nullptr;
}

void release(void* block, std::size_t size) {
    munmap(block, size);
}

std::vector<PatchOutcome> patchCode(std::span<const CodePatch> patches) {
    std::vector<PatchOutcome> outcomes(patches.size(), PatchOutcome::NotWritten);
    const auto page = pageSize();
    auto firstPage = [&](const CodePatch& p) {
        return reinterpret_cast<std::uintptr_t>(p.address) & ~(page - 1);
    };
    auto lastPage = [&](const CodePatch& p) {
        return (reinterpret_cast<std::uintptr_t>(p.address) + p.bytes.size() - 1) & ~(page - 1);
    };

    std::vector<std::uintptr_t> pages;
    for (const auto& patch : patches)
        if (!patch.bytes.empty())
            for (auto p = firstPage(patch); p <= lastPage(patch); p += page)
                pages.push_back(p);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());

    // The access each page has now, asked once per mapping; -1 where nothing is mapped.
    constexpr int unmapped = -1;
    std::vector<int> access(pages.size(), unmapped);
    {
        MapView maps;
        std::optional<Mapping> covering;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!covering || pages[i] >= covering->end)
                covering = maps.next(pages[i]);
            if (covering && covering->begin <= pages[i] && pages[i] < covering->end)
                access[i] = covering->protection;
        }
    }

    // Execute stays on throughout: other threads may be running these very pages. One call per run
    // of neighbouring pages, each way.
    constexpr int patching = PROT_READ | PROT_WRITE | PROT_EXEC;
    std::vector<bool> open(pages.size(), false);
    auto forRuns = [&](auto sameRun, auto action) {
        for (std::size_t i = 0; i < pages.size();) {
            std::size_t j = i + 1;
            while (j < pages.size() && pages[j] == pages[j - 1] + page && sameRun(i, j))
                ++j;
            action(i, j);
            i = j;
        }
    };
    forRuns([&](std::size_t i, std::size_t j) { return (access[i] == unmapped) == (access[j] == unmapped); },
            [&](std::size_t i, std::size_t j) {
                if (access[i] == unmapped)
                    return;
                const bool already =
                    std::all_of(access.begin() + i, access.begin() + j, [](int a) { return a == patching; });
                if (already || mprotect(reinterpret_cast<void*>(pages[i]), (j - i) * page, patching) == 0)
                    std::fill(open.begin() + i, open.begin() + j, true);
            });

    auto pageIndex = [&](std::uintptr_t p) {
        return static_cast<std::size_t>(std::lower_bound(pages.begin(), pages.end(), p) - pages.begin());
    };
    for (std::size_t k = 0; k < patches.size(); ++k) {
        const auto& patch = patches[k];
        if (patch.bytes.empty()) {
            outcomes[k] = PatchOutcome::Written;
            continue;
        }
        bool writable = true;
        for (auto p = firstPage(patch); p <= lastPage(patch); p += page)
            writable = writable && open[pageIndex(p)];
        if (!writable)
            continue;
        auto* at = static_cast<std::uint8_t*>(patch.address);
        const auto offset = reinterpret_cast<std::uintptr_t>(at);
        if ((offset & 7) + patch.bytes.size() <= 8)
            storeWithin8(at, patch.bytes);
        else if ((offset & 15) + patch.bytes.size() <= 16)
            storeWithin16(at, patch.bytes);
        else
            storeHoldingThreads(at, patch.bytes);
        outcomes[k] = PatchOutcome::Written;
    }

    // Each page gets back the access it had; the patches on a page that keeps write access say so.
    forRuns([&](std::size_t i, std::size_t j) { return access[i] == access[j] && open[i] == open[j]; },
            [&](std::size_t i, std::size_t j) {
                if (!open[i] || access[i] == patching)
                    return;
                if (!restoresRefused.load() &&
                    mprotect(reinterpret_cast<void*>(pages[i]), (j - i) * page, access[i]) == 0)
                    return;
                for (std::size_t k = 0; k < patches.size(); ++k)
                    for (auto p = firstPage(patches[k]); p <= lastPage(patches[k]); p += page)
                        if (p >= pages[i] && p < pages[j - 1] + page && outcomes[k] == PatchOutcome::Written)
                            outcomes[k] = PatchOutcome::LeftWritable;
            });
    MapView().forget(); // the protections changed under the batch's reading
    return outcomes;
}

} // namespace brindle::os
