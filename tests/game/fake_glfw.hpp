// The few GLFW calls a widget root makes, answered by the test instead of a display: cursors are
// counted as they are made and destroyed, and the cursor position and window size are set by hand.
#pragma once

#include <map>

struct GLFWcursor;

namespace fakeGlfw {

struct State {
    bool initialised = true; // false: no cursor can be made
    double cursorX = 0;      // what glfwGetCursorPos answers
    double cursorY = 0;
    int width = 800; // what glfwGetWindowSize answers
    int height = 600;
    std::map<GLFWcursor*, int> destroys; // every cursor made, with how often it was destroyed
    int lastShape = 0;
};

State& state();
void reset();

} // namespace fakeGlfw
