// getFuncAddr: the game's function table, exported for mods.
#include "core/api/brindle.hpp"
#include "core/export_guard.hpp"
#include "game/function_table.hpp"

BRINDLE_API void* getFuncAddr(int id) noexcept {
    return brindle::guarded<void*>(nullptr, [id] { return brindle::gameFunctionAddress(id); });
}
