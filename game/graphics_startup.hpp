// Detour of the game's graphics start-up.
#pragma once

namespace brindle {

// Runs the game's own graphics start-up and answers its result.
int glInitHook(int width, int height);

} // namespace brindle
