#include "standin/gui/button.hpp"

#include <GLFW/glfw3.h>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"

namespace gui {
namespace {

constexpr float face[4] = {0.22f, 0.24f, 0.32f, 1.0f};
constexpr float lit[4] = {0.36f, 0.40f, 0.54f, 1.0f};
constexpr float labelColour[4] = {1, 1, 1, 1};

bool cursorOver(Button* self, const Window* w) {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int width = 0;
    int height = 0;
    self->getPos(w, &x, &y);
    self->getSize(w, &width, &height);
    w->getCursorPos(&cx, &cy);
    return contains(cx, cy, x, y, width, height);
}

// The callback may destroy the button (a screen closing), so nothing of it is touched afterwards.
void click(Button* self) {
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
    const int scale = length * cell.width * 2 <= width - 8 && cell.height * 2 <= height - 4 ? 2 : 1;
    drawLabel(w, self->text.c_str(), x + (width - length * cell.width * scale) / 2,
              y + (height - cell.height * scale) / 2, scale, labelColour);
}

bool buttonMouseButtonInput(Button* self, const Window* w, int button, int action, int) {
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
    click(self);
    return true;
}

bool buttonKeyInput(Button* self, const Window*, int key, int, int action, int) {
    if (!self->selected || action != GLFW_PRESS ||
        (key != GLFW_KEY_ENTER && key != GLFW_KEY_KP_ENTER && key != GLFW_KEY_SPACE)) {
        return false;
    }
    click(self);
    return true;
}

bool buttonInputSlot12(Button* self, const Window*, int gamepadButton, int action) {
    if (!self->selected || action != GLFW_PRESS || gamepadButton != GLFW_GAMEPAD_BUTTON_A) {
        return false;
    }
    click(self);
    return true;
}

void buttonGetPos(Button* self, const Window* w, int* x, int* y) {
    int width = 0;
    int height = 0;
    self->getSize(w, &width, &height);
    placeInWindow(w, self->alignX, self->alignY, self->offsetX, self->offsetY, width, height, x, y);
}

void buttonGetSize(Button* self, const Window*, int* width, int* height) {
    *width = self->width;
    *height = self->height;
}

} // namespace gui
