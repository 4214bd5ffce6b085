#include "game/function_table.hpp"

#include "game/addresses.hpp"
#include "game/function_offsets.hpp"

namespace brindle {

void* gameFunctionAddress(int id) noexcept {
    // Taken as unsigned, every negative id lies above the last one too.
    const auto index = static_cast<std::uint32_t>(id);
    if (index > gameFunctionCount - 1) {
        return nullptr;
    }
    const std::uint32_t offset = gameFunctionOffsets[index];
    // An offset unknown here is no address: null rather than the game's base.
    return offset == 0 ? nullptr : reinterpret_cast<void*>(gameBase + offset);
}

} // namespace brindle
