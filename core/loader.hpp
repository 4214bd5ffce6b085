// The mod loader run once at start-up: scan, list files, selection, load order, DLL loading.
#pragma once

#include <set>
#include <string>

namespace brindle {

// The enabled ids read at start-up that name a registered mod; filled once by loadMods.
extern std::set<std::string> selectedMods;

// Runs the whole loader. True when it ran to its end; false when it stopped early (no "./mods",
// or a list file that cannot be read or written), then with no DLL loaded. Never throws.
bool loadMods();

} // namespace brindle
