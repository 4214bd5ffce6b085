/*
 * Draws a push button and turns mouse, keyboard and gamepad input into calls of its callback. The
 * virtual methods forward to free functions that take the button as self, and buttonRender goes
 * back through the virtual getPos and getSize for the rectangle. The three input paths share
 * click(), the one place here that calls the callback.
 */
#include "standin/gui/button.hpp"

#include <GLFW/glfw3.h>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"

namespace gui {
namespace {

constexpr float face[4] = {0.22f, 0.24f, 0.32f, 1.0f};
constexpr float lit[4] = {0.36f, 0.40f, 0.54f, 1.0f};
constexpr float labelColour[4] = {1, 1, 1, 1};

// The callback may destroy the button (a screen closing), so nothing of it is touched afterwards.
void click(Button* self) {
    // A button without a callback still takes the input; there is just nothing to call.
    if (self->callback != nullptr) {
        self->callback(self->user);
    }
}

} // namespace

Button::~Button() {
    buttonDestroy(this);
}

void Button::render(const Window* w) {
    buttonRender(this, w);
}
void Button::getPos(const Window* w, int* x, int* y) {
    buttonGetPos(this, w, x, y);
}
void Button::getSize(const Window* w, int* width, int* height) {
    buttonGetSize(this, w, width, height);
}
bool Button::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return buttonMouseButtonInput(this, w, button, action, mods);
}
bool Button::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return buttonKeyInput(this, w, key, scancode, action, mods);
}
bool Button::inputSlot12(const Window* w, int gamepadButton, int action) {
    return buttonInputSlot12(this, w, gamepadButton, action);
}

void buttonDestroy(Button* self) {
    self->flag2 = false;
    self->callback = nullptr;
    self->user = nullptr;
}

void buttonRender(Button* self, const Window* w) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    self->getPos(w, &x, &y);
    self->getSize(w, &width, &height);
    fillRect(w, x, y, width, height, self->selected || cursorOver(self, w) ? lit : face);
    // The label at twice the cell when it fits, centred.
    const Cell cell = glyphCell(w);
    const int length = static_cast<int>(self->text.size());
    // Double size must leave 8 pixels of the width and 4 of the height free. With an 8 x 16 cell
    // on a 100 x 50 button, five letters need 80 of 92 and are doubled; six need 96 and stay at
    // scale 1.
    const int scale = length * cell.width * 2 <= width - 8 && cell.height * 2 <= height - 4 ? 2 : 1;
    drawLabel(w, self->text.c_str(), x + (width - length * cell.width * scale) / 2,
              y + (height - cell.height * scale) / 2, scale, labelColour);
}

bool buttonMouseButtonInput(Button* self, const Window* w, int button, int action, int) {
    return pressAndRelease(self, w, button, action, click);
}

bool buttonKeyInput(Button* self, const Window*, int key, int, int action, int) {
    return activationKey(self, key, action, click);
}

bool buttonInputSlot12(Button* self, const Window*, int gamepadButton, int action) {
    if (!self->selected || action != GLFW_PRESS || gamepadButton != GLFW_GAMEPAD_BUTTON_A) {
        return false;
    }
    click(self);
    // A constant, since self may be gone once click() returns.
    return true;
}

void buttonGetPos(Button* self, const Window* w, int* x, int* y) {
    placeElement(self, w, x, y);
}

void buttonGetSize(Button* self, const Window*, int* width, int* height) {
    *width = self->width;
    *height = self->height;
}

} // namespace gui
