// The scan of "./mods": one record per mod folder that has an "info.json5", valid or not, and a
// load error for every problem met on the way.
#pragma once

#include <string_view>

namespace brindle {

// The mods folder, relative to the game's working directory.
inline constexpr std::string_view modsFolder = "./mods";

// Scans "./mods" (relative to the working directory), validates every manifest, enters the records
// into modRegistry and files each problem with addLoadError. Never throws; a "./mods" that cannot be
// listed yields nothing.
void scanMods();

} // namespace brindle
