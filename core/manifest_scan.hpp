// The scan of "./mods": one record per mod folder that has an "info.json5", valid or not, and a
// load error for every problem met on the way.
#pragma once

namespace brindle {

// Scans "./mods" (relative to the working directory), validates every manifest, enters the records
// into modRegistry and files each problem with addLoadError. Never throws; a "./mods" that cannot be
// listed yields nothing.
void scanMods();

} // namespace brindle
