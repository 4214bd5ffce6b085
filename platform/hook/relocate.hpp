// Moving a target's first instructions into a trampoline, so they still do what they did in place.
#pragma once

#include "platform/hook/hook_engine.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace brindle::hook {

// Bytes the patch at a target takes: one jmp rel32.
inline constexpr std::size_t patchLength = 5;

// Room a relocated copy may take in the trampoline.
inline constexpr std::size_t maxRelocatedLength = 112;

struct Relocation {
    MH_STATUS status = MH_OK;
    const void* failedAt = nullptr; // the instruction that could not be moved
    std::vector<std::uint8_t> code; // to be placed at the trampoline's address, jump back included
    std::size_t copiedLength = 0;   // bytes of the target that the code replaces
    // Start of each copied instruction past the first: (offset in target, offset in code).
    std::vector<std::pair<std::size_t, std::size_t>> boundaries;
};

// How many bytes can be read from an address (0 when none), for jump tables outside the code.
using ReadableBytes = std::function<std::size_t(std::uintptr_t)>;

// Relocates whole instructions covering at least patchLength bytes of target for a trampoline at
// `trampoline`. Reads at most `readable` bytes from target, and jump tables elsewhere only where
// `readableAt` allows. Refuses code that branches back into the bytes the patch will cover, or may,
// or whose flow it cannot follow. Another function jumping into those bytes cannot be seen from here.
Relocation relocate(const std::uint8_t* target, std::size_t readable, std::uintptr_t trampoline,
                    const ReadableBytes& readableAt = {});

} // namespace brindle::hook
