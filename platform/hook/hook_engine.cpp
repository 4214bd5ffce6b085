#include "platform/hook/hook_engine.hpp"

#include "platform/hook/relocate.hpp"
#include "platform/os/memory.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace {

using brindle::hook::maxRelocatedLength;
using brindle::hook::patchLength;

constexpr const char* leftWritableNote = "Brindle: the hook at %p is on, but its code page could not get its "
                                         "protection back and stays writable.\n";

// Stubs within this distance of their target stay reachable by a jmp rel32 from it.
constexpr std::size_t reach = 0x7FF00000;

// jmp [rip+2]; two bytes of padding; then the 8-byte aligned slot holding the destination.
constexpr std::size_t stubSize = 16;
// The jmp is six bytes long, so RIP stands at offset 6 and adding 2 reads the slot at offset 8.
constexpr std::uint8_t stubCode[] = {0xFF, 0x25, 0x02, 0x00, 0x00, 0x00, 0xCC, 0xCC};

// Memory for stubs and relocated code, carved from blocks near the targets. Never given back:
// hooks live as long as the process.
class StubPool {
  public:
    // Hands out each block from front to back without rounding, so a size must be a multiple of 8
    // to keep the next stub's slot aligned. Null when no block in reach has room and no new one
    // can be allocated.
    std::uint8_t* take(const void* target, std::size_t size) {
        const auto at = reinterpret_cast<std::uintptr_t>(target);
        for (auto& block : blocks_) {
            const auto begin = reinterpret_cast<std::uintptr_t>(block.base);
            const auto end = begin + block.size;
            // Both ends of the block are tested, so that each piece between them is in reach too.
            const bool inReach =
                (at > begin ? at - begin : begin - at) <= reach && (at > end ? at - end : end - at) <= reach;
            if (inReach && block.used + size <= block.size) {
                auto* piece = block.base + block.used;
                block.used += size;
                return piece;
            }
        }
        const auto blockSize = brindle::os::allocationGranularity();
        auto* base = static_cast<std::uint8_t*>(brindle::os::allocateNear(target, blockSize, reach));
        if (base == nullptr)
            return nullptr;
        blocks_.push_back({base, blockSize, size});
        return base;
    }

  private:
    struct Block {
        std::uint8_t* base;
        std::size_t size;
        std::size_t used;
    };
    std::vector<Block> blocks_;
};

// The stub keeps its address for good and only the destination in its slot changes, so the pointer
// given to the creator stays valid when other hooks come or are switched on.
struct Hook {
    std::uintptr_t id;
    void* detour;
    std::uint8_t* stub; // what the hook's creator received as its trampoline
    bool enabled;
};

// A hooked function. Once patched is set, nothing here clears it: later changes to the chain only
// rewrite the slots of the stubs, not the target's code.
struct Target {
    std::uint8_t* address;
    std::uint8_t* relay;    // stub the patched target jumps to
    std::uint8_t* original; // the relocated first instructions, then a jump back
    // Address pairs, from an instruction in the target to its copy, handed to patchCode with the
    // jump.
    std::vector<brindle::os::ThreadMove> moves;
    std::vector<Hook> hooks; // in order of creation
    bool patched = false;
};

// Plain copies, meant for a stub that no code can reach yet; later changes must go through
// retarget.
void writeStub(std::uint8_t* stub, const void* destination) {
    std::memcpy(stub, stubCode, sizeof stubCode);
    std::memcpy(stub + 8, &destination, 8);
}

// The slot is 8-byte aligned, so a thread running the stub sees either the old or the new address.
void retarget(std::uint8_t* stub, const void* destination) {
    __atomic_store_n(reinterpret_cast<std::uintptr_t*>(stub + 8),
                     reinterpret_cast<std::uintptr_t>(destination), __ATOMIC_SEQ_CST);
}

struct Engine {
    std::mutex mutex;
    bool initialized = false;
    StubPool pool;
    std::map<std::uint8_t*, Target> targets;
    std::vector<MH_EnableFailure> enableFailures; // of the last MH_EnableHookEx
};

// Built on first use, so callers during static initialisation find it ready too.
Engine& engine() {
    static Engine instance;
    return instance;
}

// Atomic because MH_LastFailureAddress reads it without the engine's mutex.
std::atomic<const void*> lastFailure{nullptr};

// Failures returned without this call, such as MH_ERROR_ALREADY_CREATED, leave the earlier address
// in place.
MH_STATUS fail(MH_STATUS status, const void* at) {
    lastFailure.store(at);
    return status;
}

// Jump tables lie in a module's read-only data, apart from its code.
std::size_t readableBytes(std::uintptr_t address) {
    const auto region = brindle::os::queryRegion(reinterpret_cast<const void*>(address));
    return region && region->readable ? region->end - address : 0;
}

bool executable(const std::optional<brindle::os::MemoryRegion>& region) {
    return region && region->executable && region->readable;
}

// Points every stub of the target at the next older switched-on detour, oldest first so that a
// newly reachable detour already knows where to go on; the relay last.
void relink(Target& target) {
    // With hooks A, B and C created in that order and only A and C enabled, A's stub leads to the
    // copied code, the stubs of B and C to A's detour, and the relay to C's detour. With none
    // enabled, the relay leads straight to the copied code.
    const void* next = target.original;
    for (auto& hook : target.hooks) {
        retarget(hook.stub, next);
        if (hook.enabled)
            next = hook.detour;
    }
    retarget(target.relay, next);
}

// Switches on the chosen hooks of each target, then patches every target not patched yet in one
// go, so that each page of code changes its protection once. Failures are collected per target.
void switchOn(std::span<Target* const> targets, std::uintptr_t id, std::vector<MH_EnableFailure>& failures) {
    std::vector<Target*> unpatched;
    for (Target* target : targets) {
        bool any = false;
        for (auto& hook : target->hooks) {
            if (id == 0 || hook.id == id) {
                hook.enabled = true;
                any = true;
            }
        }
        if (!any) {
            failures.push_back({target->address, MH_ERROR_NOT_CREATED});
            continue;
        }
        relink(*target);
        if (!target->patched)
            unpatched.push_back(target);
    }
    std::vector<std::array<std::uint8_t, patchLength>> jumps(unpatched.size());
    std::vector<brindle::os::CodePatch> patches;
    patches.reserve(unpatched.size());
    for (std::size_t i = 0; i < unpatched.size(); ++i) {
        const Target& target = *unpatched[i];
        jumps[i][0] = 0xE9;
        const auto rel =
            static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(target.relay) -
                                      reinterpret_cast<std::intptr_t>(target.address + patchLength));
        std::memcpy(jumps[i].data() + 1, &rel, 4);
        patches.push_back({target.address, jumps[i], target.moves});
    }
    const auto outcomes = brindle::os::patchCode(patches);
    for (std::size_t i = 0; i < unpatched.size(); ++i) {
        switch (outcomes[i]) {
        case brindle::os::PatchOutcome::NotWritten:
            failures.push_back({unpatched[i]->address, MH_ERROR_MEMORY_PROTECT});
            break;
        case brindle::os::PatchOutcome::LeftWritable:
            // The jump is in place and the hook works: only the page's protection is not what it was.
            std::fprintf(stderr, leftWritableNote, static_cast<const void*>(unpatched[i]->address));
            unpatched[i]->patched = true;
            break;
        case brindle::os::PatchOutcome::Written:
            unpatched[i]->patched = true;
            break;
        }
    }
}

} // namespace

MH_STATUS MH_Initialize() noexcept {
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    if (e.initialized)
        return MH_ERROR_ALREADY_INITIALIZED;
    e.initialized = true;
    return MH_OK;
}

namespace {

MH_STATUS createHook(Engine& e, std::uintptr_t id, void* target, void* detour, void** original) {
    if (target == nullptr || detour == nullptr)
        return fail(MH_ERROR_NOT_EXECUTABLE, nullptr);
    if (!executable(brindle::os::queryRegion(detour, 1)))
        return fail(MH_ERROR_NOT_EXECUTABLE, detour);

    auto* address = static_cast<std::uint8_t*>(target);
    auto found = e.targets.find(address);
    if (found != e.targets.end()) {
        for (const auto& hook : found->second.hooks)
            if (hook.id == id)
                return MH_ERROR_ALREADY_CREATED;
    } else {
        // The target's own mapping first: one question of the kernel. What the relocation reads
        // within it reads the same in the longer run of same-access mappings it may begin, so only a
        // refusal asks for that run too.
        const auto region = brindle::os::queryRegion(address, 1);
        if (!executable(region))
            return fail(MH_ERROR_NOT_EXECUTABLE, target);
        auto* relay = e.pool.take(address, stubSize + maxRelocatedLength);
        if (relay == nullptr)
            return fail(MH_ERROR_MEMORY_ALLOC, target);
        auto* copy = relay + stubSize;
        const auto start = reinterpret_cast<std::uintptr_t>(address);
        auto relocation = brindle::hook::relocate(address, region->end - start,
                                                  reinterpret_cast<std::uintptr_t>(copy), readableBytes);
        if (relocation.status != MH_OK) {
            const auto run = brindle::os::queryRegion(address);
            if (executable(run) && run->end > region->end)
                relocation = brindle::hook::relocate(address, run->end - start,
                                                     reinterpret_cast<std::uintptr_t>(copy), readableBytes);
        }
        if (relocation.status != MH_OK)
            return fail(relocation.status, relocation.failedAt);
        std::memcpy(copy, relocation.code.data(), relocation.code.size());
        writeStub(relay, copy);
        Target entry{address, relay, copy, {}, {}, false};
        for (const auto& [from, to] : relocation.boundaries)
            entry.moves.emplace_back(reinterpret_cast<std::uintptr_t>(address + from),
                                     reinterpret_cast<std::uintptr_t>(copy + to));
        found = e.targets.emplace(address, std::move(entry)).first;
    }

    auto* stub = e.pool.take(address, stubSize);
    if (stub == nullptr)
        return fail(MH_ERROR_MEMORY_ALLOC, target);
    Target& entry = found->second;
    writeStub(stub, entry.original);
    entry.hooks.push_back({id, detour, stub, false});
    relink(entry);
    if (original != nullptr)
        *original = stub;
    return MH_OK;
}

// A null target with id 0 chooses all targets; with another id it is refused. The failure list is
// cleared first, so an early return leaves it empty.
MH_STATUS enableHooks(Engine& e, std::uintptr_t id, void* target) {
    e.enableFailures.clear();
    std::vector<Target*> chosen;
    if (target != nullptr) {
        const auto found = e.targets.find(static_cast<std::uint8_t*>(target));
        if (found == e.targets.end())
            return MH_ERROR_NOT_CREATED;
        chosen.push_back(&found->second);
    } else {
        // No target: every hook created so far.
        if (id != 0)
            return MH_ERROR_NOT_CREATED;
        for (auto& [address, entry] : e.targets)
            chosen.push_back(&entry);
    }
    switchOn(chosen, id, e.enableFailures);
    // Only the first failure is returned, and other targets may have been switched on all the
    // same.
    return e.enableFailures.empty() ? MH_OK : e.enableFailures.front().status;
}

} // namespace

// The engine's own work throws only when memory runs out.
MH_STATUS MH_CreateHookEx(std::uintptr_t id, void* target, void* detour, void** original) noexcept {
    try {
        auto& e = engine();
        std::lock_guard lock(e.mutex);
        if (!e.initialized)
            return MH_ERROR_NOT_INITIALIZED;
        // Declared after the lock, so it is destroyed before the mutex is released.
        const brindle::os::MemoryBatch batch;
        return createHook(e, id, target, detour, original);
    } catch (...) {
        return fail(MH_ERROR_MEMORY_ALLOC, target);
    }
}

MH_STATUS MH_EnableHookEx(std::uintptr_t id, void* target) noexcept {
    try {
        auto& e = engine();
        std::lock_guard lock(e.mutex);
        if (!e.initialized)
            return MH_ERROR_NOT_INITIALIZED;
        const brindle::os::MemoryBatch batch;
        return enableHooks(e, id, target);
    } catch (...) {
        return MH_ERROR_MEMORY_ALLOC;
    }
}

// Returns a copy made under the lock, so the caller can walk it while another thread enables
// hooks.
std::vector<MH_EnableFailure> MH_LastEnableFailures() {
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    return e.enableFailures;
}

const char* MH_StatusToString(MH_STATUS status) noexcept {
    switch (status) {
    case MH_OK:
        return "The operation succeeded.";
    case MH_ERROR_ALREADY_INITIALIZED:
        return "The hook engine is already initialised.";
    case MH_ERROR_NOT_INITIALIZED:
        return "The hook engine is not initialised yet.";
    case MH_ERROR_ALREADY_CREATED:
        return "A hook with this identifier already exists on this target.";
    case MH_ERROR_NOT_CREATED:
        return "No hook with this identifier exists on this target.";
    case MH_ERROR_NOT_EXECUTABLE:
        return "The target or the detour is not executable code.";
    case MH_ERROR_UNSUPPORTED_FUNCTION:
        return "The target's first instructions cannot be moved safely.";
    case MH_ERROR_MEMORY_ALLOC:
        return "No memory could be had within reach of the target.";
    case MH_ERROR_MEMORY_PROTECT:
        return "The protection of the target's memory could not be changed.";
    }
    return "Unknown status.";
}

// A later success does not clear this, so it is meaningful only right after a failed creation. It
// is null if the target or detour passed was null.
const void* MH_LastFailureAddress() noexcept {
    return lastFailure.load();
}
