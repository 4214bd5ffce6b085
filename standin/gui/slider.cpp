/*
 * Draws a slider and turns mouse and key input into changes of its value. A left press inside the
 * box starts a drag, mouse moves continue it and a release ends it; arrow keys step the value
 * while the slider is selected. Both ways end in setValue, which keeps the value in range and
 * reports changes. Hit test, drawing and dragging share getPos, so they agree on where the slider
 * lies.
 */
#include "standin/gui/slider.hpp"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"

namespace gui {
namespace {

constexpr int knobWidth = 8;
constexpr int arrowSteps = 20; // an arrow key moves a twentieth of the range
constexpr float trackColour[4] = {0.22f, 0.24f, 0.32f, 1.0f};
constexpr float knobColour[4] = {0.60f, 0.64f, 0.80f, 1.0f};
constexpr float litKnob[4] = {0.85f, 0.88f, 1.0f, 1.0f};
constexpr float labelColour[4] = {1, 1, 1, 1};

// The value under a cursor at x (window pixels), the knob's centre following the cursor.
float valueAt(const Slider& s, int left, int x) {
    // The knob's left edge can move over the width less the knob, so 200 pixels give a travel of
    // 192. At least 1 keeps the division below valid for a slider no wider than its knob.
    const int travel = std::max(s.width - knobWidth, 1);
    // With left 100, x 200 and width 200 this is (200 - 100 - 4) / 192 = 0.5, the middle of the
    // range. A cursor beyond either end gives 0 or 1.
    const float t =
        std::clamp(static_cast<float>(x - left - knobWidth / 2) / static_cast<float>(travel), 0.0f, 1.0f);
    return s.minValue + t * (s.maxValue - s.minValue);
}

} // namespace

void Slider::setValue(float v) {
    // std::clamp needs its lower bound first, so the bounds are ordered here and a range with
    // minValue above maxValue works too.
    const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value) {
        return;
    }
    // Stored before the callback runs, so a callback that reads the slider sees the new value.
    value = clamped;
    if (callback != nullptr) {
        callback(user, value);
    }
}

void Slider::render(const Window* w) {
    int x = 0;
    int y = 0;
    getPos(w, &x, &y);
    fillRect(w, x, y + height / 2 - 2, width, 4, trackColour);
    const float range = maxValue - minValue;
    // An empty range would divide by zero; the knob then rests at the left end.
    const float t = range != 0 ? std::clamp((value - minValue) / range, 0.0f, 1.0f) : 0.0f;
    const int knobX = x + static_cast<int>(t * static_cast<float>(std::max(width - knobWidth, 0)));
    fillRect(w, knobX, y, knobWidth, height, selected || dragging ? litKnob : knobColour);
    const Cell cell = glyphCell(w);
    // The label starts above the slider's top edge, outside the box that getSize reports, so a
    // press on it doesn't start a drag.
    drawLabel(w, text.c_str(), x + (width - static_cast<int>(text.size()) * cell.width) / 2,
              y - cell.height - 2, 1, labelColour);
}

void Slider::getPos(const Window* w, int* x, int* y) {
    int ownWidth = 0;
    int ownHeight = 0;
    getSize(w, &ownWidth, &ownHeight);
    placeInWindow(w, alignX, alignY, offsetX, offsetY, ownWidth, ownHeight, x, y);
}

void Slider::getSize(const Window*, int* w, int* h) {
    *w = width;
    *h = height;
}

bool Slider::mouseInput(const Window* w, double, double) {
    if (!dragging) {
        return false;
    }
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    getPos(w, &x, &y);
    // The cursor is read from the window instead of the arguments, the same source the press uses.
    // There is no hit test, so a drag goes on after the cursor leaves the box.
    w->getCursorPos(&cx, &cy);
    setValue(valueAt(*this, x, cx));
    return true;
}

bool Slider::mouseButtonInput(const Window* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return false;
    }
    // Handled before the hit test, so letting go anywhere ends the drag. The release counts as
    // used only if this slider was being dragged.
    if (action == GLFW_RELEASE) {
        const bool wasDragging = dragging;
        dragging = false;
        return wasDragging;
    }
    if (action != GLFW_PRESS) {
        return false;
    }
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    getPos(w, &x, &y);
    w->getCursorPos(&cx, &cy);
    if (!contains(cx, cy, x, y, width, height)) {
        return false;
    }
    dragging = true;
    setValue(valueAt(*this, x, cx));
    return true;
}

bool Slider::keyInput(const Window*, int key, int, int action, int) {
    if (!selected || action == GLFW_RELEASE || (key != GLFW_KEY_LEFT && key != GLFW_KEY_RIGHT)) {
        return false;
    }
    // For the range 0 to 1 a step is 0.05. Key repeats step as well, since only releases are
    // turned away above. In a reversed range the step is negative, so the right arrow still moves
    // the knob right.
    const float step = (maxValue - minValue) / arrowSteps;
    setValue(value + (key == GLFW_KEY_RIGHT ? step : -step));
    return true;
}

} // namespace gui
