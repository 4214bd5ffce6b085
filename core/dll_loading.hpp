// The last step of the loader: dropping what the resolution left behind, then loading each mod's
// external DLLs and its own DLL in load order and handing the mod its id.
#pragma once

#include <string>
#include <unordered_map>

namespace brindle {

// External DLLs by file name, mod DLLs by whole path; the first module loaded under a key stays.
extern std::unordered_map<std::string, void*> loadedDlls;

// Removes the default records that the resolution's lookups made and the empty ids of loadOrder.
void removeResolutionLeftovers();

// Loads the DLLs of every id of loadOrder, calls each mod's setModID and fills loadedMods.
void loadModDlls();

} // namespace brindle
