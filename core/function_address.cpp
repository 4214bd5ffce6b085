// getFuncAddr: the game's function table, exported for mods.
#include "core/api/brindle.hpp"
#include "game/function_table.hpp"

BRINDLE_API void* getFuncAddr(int id) noexcept {
    return brindle::gameFunctionAddress(id);
}
