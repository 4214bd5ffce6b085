/*
 * Turns a text line's drawing rectangle into window pixels for the trace. traceLine reads the
 * projection and viewport from GL, placeLine maps two opposite corners through toWindow and tests
 * them against the viewport, and the result goes to the trace.
 */
#include "standin/render/line_trace.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "standin/trace.hpp"

namespace {

// Window pixels of a drawing point. The projection's own extent (2 / scale) maps NDC back to pixels,
// so an empty viewport still gives the place the line would have had.
void toWindow(const float p[16], const int viewport[4], int windowHeight, float x, float y, float* wx,
              float* wy) {
    // Column-major, with z taken as 0. For a width of 300 and an offset of 20, x = 10 gives NDC
    // -0.8, then 0.2 * 0.5 * 300 = 30 pixels from the viewport's left.
    const float ndcX = p[0] * x + p[4] * y + p[12];
    const float ndcY = p[1] * x + p[5] * y + p[13];
    const float extentX = p[0] != 0 ? 2.0f / p[0] : 0.0f;
    const float extentY = p[5] != 0 ? -2.0f / p[5] : 0.0f;
    // GL counts the viewport's y from the bottom: in a window 600 high, y 180 and height 320 put
    // the top at 100.
    const int top = windowHeight - viewport[1] - viewport[3];
    *wx = static_cast<float>(viewport[0]) + (ndcX + 1.0f) * 0.5f * extentX;
    *wy = static_cast<float>(top) + (1.0f - ndcY) * 0.5f * extentY;
}

int pixel(float v) {
    // lround has no specified result for infinity or NaN.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int>(std::lround(v));
}

} // namespace

LinePlace placeLine(const float projection[16], const int viewport[4], int windowHeight, int x, int y,
                    int width, int height) {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    toWindow(projection, viewport, windowHeight, static_cast<float>(x), static_cast<float>(y), &left, &top);
    toWindow(projection, viewport, windowHeight, static_cast<float>(x + width),
             static_cast<float>(y + height), &right, &bottom);
    LinePlace place;
    place.x = pixel(left);
    place.y = pixel(top);
    const int r = std::max(pixel(right), place.x + 1); // an empty line still has a place
    const int b = pixel(bottom);
    const int clipLeft = viewport[0];
    const int clipTop = windowHeight - viewport[1] - viewport[3];
    // A partly covered line counts as visible; one that merely touches an edge does not.
    place.visible = viewport[2] > 0 && viewport[3] > 0 && place.x < clipLeft + viewport[2] && r > clipLeft &&
                    place.y < clipTop + viewport[3] && b > clipTop;
    return place;
}

void traceLine(std::string_view line, unsigned int program, int x, int y, int width, int height) {
    if (!standin::trace::enabled()) {
        return;
    }
    float projection[16] = {};
    const GLint location = glGetUniformLocation(program, "P");
    // Without the uniform the matrix stays zero, and the line lands on the viewport's top left
    // corner.
    if (location >= 0) {
        glGetUniformfv(program, location, projection);
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    int windowWidth = 0;
    // Kept when no context is current, which puts the viewport's top at 0.
    int windowHeight = viewport[1] + viewport[3];
    if (GLFWwindow* current = glfwGetCurrentContext()) {
        glfwGetWindowSize(current, &windowWidth, &windowHeight);
    }
    const LinePlace place = placeLine(projection, viewport, windowHeight, x, y, width, height);
    standin::trace::text(std::string(line), place.x, place.y, place.visible);
}
