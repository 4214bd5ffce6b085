// Helpers the widget routines share: placing by alignment, hit tests, filled rectangles, the cell.
#pragma once

#include <GLFW/glfw3.h>

#include "standin/gui/hover.hpp"
#include "standin/gui/window.hpp"

namespace gui {

// The top left corner of a width x height element placed in w: offsets count from the left, right
// or centre (alignX 0, 1, 2) and from the top or bottom (alignY 0, 1); other values count as 0.
void placeInWindow(const Window* w, int alignX, int alignY, int offsetX, int offsetY, int width, int height,
                   int* x, int* y);

bool contains(int x, int y, int left, int top, int width, int height);

// getPos of an element with position fields: its own size (its getSize slot) placed in w.
template <typename Element> void placeElement(Element* self, const Window* w, int* x, int* y) {
    int width = 0;
    int height = 0;
    self->getSize(w, &width, &height);
    placeInWindow(w, self->alignX, self->alignY, self->offsetX, self->offsetY, width, height, x, y);
}

// Whether w's cursor stands over the element, as its own slots place and size it; while a box
// draws, the cursor it worked out for its content.
template <typename Element> bool cursorOver(Element* self, const Window* w) {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int width = 0;
    int height = 0;
    self->getPos(w, &x, &y);
    self->getSize(w, &width, &height);
    hoverCursor(w, &cx, &cy);
    return contains(cx, cy, x, y, width, height);
}

// Buttons and check boxes: a left press over the widget arms it (its flag2), a release over it
// fires it. fire may end the widget's life, so nothing of it is touched afterwards.
template <typename Widget, typename Fire>
bool pressAndRelease(Widget* self, const Window* w, int button, int action, Fire fire) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return false;
    }
    const bool over = cursorOver(self, w);
    if (action == GLFW_PRESS) {
        self->flag2 = over;
        return over;
    }
    if (action != GLFW_RELEASE) {
        return false;
    }
    const bool armed = self->flag2;
    self->flag2 = false;
    if (!armed || !over) {
        return false;
    }
    fire(self);
    return true;
}

// Enter or Space fires a selected button or check box.
template <typename Widget, typename Fire> bool activationKey(Widget* self, int key, int action, Fire fire) {
    if (!self->selected || action != GLFW_PRESS ||
        (key != GLFW_KEY_ENTER && key != GLFW_KEY_KP_ENTER && key != GLFW_KEY_SPACE)) {
        return false;
    }
    fire(self);
    return true;
}

// A rectangle in the window's quad mesh, which keeps the rectangle and colour; nothing without one.
void fillRect(const Window* w, int x, int y, int width, int height, const float rgba[4]);

// The glyph cell of the window's font (6 x 8 without one).
struct Cell {
    int width;
    int height;
};
Cell glyphCell(const Window* w);

// One line in the window's font, traced; nothing without a font.
void drawLabel(const Window* w, const char* text, int x, int y, int scale, const float rgba[4]);

} // namespace gui
