#include "standin/graphics.hpp"

#include <cstdio>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "standin/render/shader.hpp"
#include "standin/states.hpp"

namespace {

GLFWwindow* createWindow(int width, int height) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    // Compatibility rather than core: SOIL (ours and Brindle's texture loader) asks for the
    // extension string with glGetString(GL_EXTENSIONS), which a core context does not answer.
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    if (GLFWwindow* window = glfwCreateWindow(width, height, "Karstwell", nullptr, nullptr)) {
        return window;
    }
    // Whatever context the driver gives by default.
    glfwDefaultWindowHints();
    return glfwCreateWindow(width, height, "Karstwell", nullptr, nullptr);
}

} // namespace

int initGL(int width, int height) {
    if (glfwInit() != GLFW_TRUE) {
        std::fputs("karstwell: cannot initialise GLFW\n", stderr);
        return 1;
    }
    GLFWwindow* window = createWindow(width, height);
    if (window == nullptr) {
        std::fputs("karstwell: cannot create the window\n", stderr);
        return 2;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    glewExperimental = GL_TRUE;
    if (const GLenum status = glewInit(); status != GLEW_OK) {
        std::fprintf(stderr, "karstwell: cannot initialise GLEW: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(status)));
        return 3;
    }
    glGetError(); // GLEW's probing may leave an error behind
    createShaders();
    stateManager().window = window;
    return 0;
}
