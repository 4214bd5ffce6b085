// Detour of the game's graphics start-up.
#pragma once

namespace brindle {

// Runs the game's own graphics start-up, then readies Brindle's GLFW and GLEW on the game's context.
// Answers glewInit's status (0 when GLEW is ready).
int glInitHook(int width, int height);

} // namespace brindle
