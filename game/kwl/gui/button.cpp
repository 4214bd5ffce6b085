/*
 * Hands drawing, layout and input over to the game's own routines, with the button itself as their
 * first argument, while the setters and the selection calls only store a value in the fields that
 * those routines find in the object.
 */
#include "game/kwl/gui/button.hpp"

#include "game/kwl/routines.hpp"

namespace kwl::gui {

namespace game = brindle::routines::button;

// In the body the table pointer is the button's own, also when a derived class is being destroyed.
Button::~Button() {
    game::destroy(this);
}

void Button::render(const Window* w) {
    game::render(this, w);
}
void Button::setAlignX(int value) {
    alignX = value;
}
void Button::setAlignY(int value) {
    alignY = value;
}
void Button::setOffsetX(int value) {
    offsetX = value;
}
void Button::setOffsetY(int value) {
    offsetY = value;
}
void Button::getPos(const Window* w, int* x, int* y) {
    game::getPos(this, w, x, y);
}
// Unlike the content box, which answers its stored figures, the size comes from the game's
// routine, so it need not equal width and height.
void Button::getSize(const Window* w, int* width, int* height) {
    game::getSize(this, w, width, height);
}
bool Button::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return game::mouseButtonInput(this, w, button, action, mods);
}
bool Button::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return game::keyInput(this, w, key, scancode, action, mods);
}
void Button::select() {
    selected = true;
}
void Button::deselect() {
    selected = false;
}

} // namespace kwl::gui
