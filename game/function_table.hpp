// The address of a game function by its id, as mods ask for it through getFuncAddr.
#pragma once

#include <cstdint>

namespace brindle {

// gameBase plus the table's offset for ids 0 to 833; null for any other id and for an id whose
// offset is unknown here.
[[nodiscard]] void* gameFunctionAddress(int id) noexcept;

} // namespace brindle
