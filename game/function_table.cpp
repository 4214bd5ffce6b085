// getFuncAddr: the addresses of the game's functions by id, for mods.
#include "core/api/brindle.hpp"
#include "game/addresses.hpp"
#include "game/function_offsets.hpp"

#include <cstdint>

BRINDLE_API void* getFuncAddr(int id) noexcept {
    // Taken as unsigned, every negative id lies above the last one too.
    const auto index = static_cast<std::uint32_t>(id);
    if (index > brindle::gameFunctionCount - 1) {
        return nullptr;
    }
    const std::uint32_t offset = brindle::gameFunctionOffsets[index];
    // An offset unknown here is no address: null rather than the game's base.
    return offset == 0 ? nullptr : reinterpret_cast<void*>(brindle::gameBase + offset);
}
