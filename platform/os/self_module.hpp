// The handle of the module this code is part of (Brindle's own library).
#pragma once

namespace brindle::os {

// Null when the module cannot be found. On Linux the handle holds a reference to the library, so it
// stays mapped for as long as the process runs: the game's hooked routines lead into its code.
void* selfModuleHandle();

} // namespace brindle::os
