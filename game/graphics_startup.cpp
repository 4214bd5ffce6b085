#include "game/graphics_startup.hpp"

#include "game/routines.hpp"

namespace brindle {

int glInitHook(int width, int height) {
    return routines::initGL.original(width, height);
}

} // namespace brindle
