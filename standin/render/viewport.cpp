/*
 * Sets the GL viewport from rectangles measured from the top left and uploads the projection of
 * the same size.
 */
#include "standin/render/viewport.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "standin/render/projection.hpp"

void applyViewport(void* glfwWindow, const int rect[4], const int offset[2]) {
    int width = 0;
    int height = 0;
    glfwGetWindowSize(static_cast<GLFWwindow*>(glfwWindow), &width, &height);
    // GL measures from the bottom: in a window 600 high, y 100 and height 200 give 600 - 100 - 200
    // = 300.
    glViewport(rect[0], height - rect[1] - rect[3], rect[2], rect[3]);
    uploadProjection(rect[2], rect[3], offset);
}

void resetFullViewport(int width, int height) {
    glViewport(0, 0, width, height);
    const int none[2] = {0, 0};
    uploadProjection(width, height, none);
}
