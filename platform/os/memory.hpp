// Page protection, near allocation and code patching of the operating system, for the hook engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace brindle::os {

// The run of consecutive mapped pages with the same access that holds an address.
struct MemoryRegion {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool readable = false;
    bool writable = false;
    bool executable = false;
};

// What the system says of the address at this moment; nothing is remembered between calls, since
// other code maps and unmaps memory at any time. The region reaches at least `wanted` bytes past the
// address when the run of same-access pages does; it may stop there.
std::optional<MemoryRegion> queryRegion(const void* address, std::size_t wanted = SIZE_MAX);

// Granularity of allocateNear: every block it hands out starts at a multiple of it.
std::size_t allocationGranularity();

// Readable, writable and executable memory of `size` bytes lying entirely within `reach` bytes of
// `origin` on either side, the closest free place first; null when there is none.
void* allocateNear(const void* origin, std::size_t size, std::size_t reach);

void release(void* block, std::size_t size);

// Where a thread that stands at `from` inside the bytes being patched must go on instead.
using ThreadMove = std::pair<std::uintptr_t, std::uintptr_t>;

struct CodePatch {
    void* address;
    std::span<const std::uint8_t> bytes;
    std::span<const ThreadMove> moves; // threads standing inside the bytes go on there
};

enum class PatchOutcome : std::uint8_t {
    NotWritten,   // its pages could not be made writable: nothing changed
    Written,      // written, and its pages have their access back
    LeftWritable, // written, but a page it touches could not get its access back and stays writable
};

// Overwrites code that other threads may be running at this moment, so that no thread executes a
// half-written mix: one atomic store where the bytes allow it, otherwise the other threads are kept
// out of those bytes while they change. Every page the patches touch is made writable once and
// given back the access it had just before, once. Says, per patch, what became of it.
[[nodiscard]] std::vector<PatchOutcome> patchCode(std::span<const CodePatch> patches);

// While one lives on a thread, the questions asked there that the kernel cannot answer per address
// share one reading of the map file, read again after each change made here: one call of the hook
// engine is one batch.
class MemoryBatch {
  public:
    MemoryBatch();
    ~MemoryBatch();
    MemoryBatch(const MemoryBatch&) = delete;
    MemoryBatch& operator=(const MemoryBatch&) = delete;
};

// For tests: answer from one reading of the whole map per call, as on a kernel that cannot be
// asked about one address (Linux before 6.11); no effect elsewhere.
void answerFromMapFile(bool enabled);

// For tests: every giving back of a page's access after a patch fails, as when the system refuses it.
void refuseAccessRestores(bool enabled);

} // namespace brindle::os
