#include "game/graphics_startup.hpp"

#include "game/routines.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace brindle {

int glInitHook(int width, int height) {
    // The game's result is not passed on: once it returns, its window and GL context exist.
    (void)routines::initGL.original(width, height);
    // Neither failure is detected here; GLEW's status goes back to the game.
    (void)glfwInit();
    glewExperimental = GL_TRUE;
    return static_cast<int>(glewInit());
}

} // namespace brindle
