// Defined in the test executable, these take the place of the shared library's functions for every
// call the linked code makes.
#include "tests/game/fake_glfw.hpp"

#include <GLFW/glfw3.h>

#include <cstdint>

namespace fakeGlfw {

State& state() {
    static State s;
    return s;
}

void reset() {
    state() = State{};
}

} // namespace fakeGlfw

extern "C" {

GLFWcursor* glfwCreateStandardCursor(int shape) {
    auto& s = fakeGlfw::state();
    if (!s.initialised) {
        return nullptr;
    }
    s.lastShape = shape;
    static std::uintptr_t next = 0x1000;
    next += 0x10;
    auto* cursor = reinterpret_cast<GLFWcursor*>(next);
    s.destroys[cursor] = 0;
    return cursor;
}

void glfwDestroyCursor(GLFWcursor* cursor) {
    ++fakeGlfw::state().destroys[cursor];
}

void glfwGetCursorPos(GLFWwindow*, double* x, double* y) {
    *x = fakeGlfw::state().cursorX;
    *y = fakeGlfw::state().cursorY;
}

void glfwGetWindowSize(GLFWwindow*, int* width, int* height) {
    *width = fakeGlfw::state().width;
    *height = fakeGlfw::state().height;
}

} // extern "C"
