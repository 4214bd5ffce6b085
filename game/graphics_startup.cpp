#include "game/graphics_startup.hpp"

#include "core/game_hooks.hpp"

namespace brindle {

int glInitHook(int width, int height) {
    return glInitOriginal(width, height);
}

} // namespace brindle
