/*
 * Passes drawing, layout and input on to the game's check box routines together with the object,
 * and keeps alignment, offset and selection as plain writes to its fields.
 */
#include "game/kwl/gui/check_box.hpp"

#include "game/kwl/routines.hpp"

namespace kwl::gui {

namespace game = brindle::routines::checkBox;

void CheckBox::render(const Window* w) {
    game::render(this, w);
}
void CheckBox::setAlignX(int value) {
    alignX = value;
}
void CheckBox::setAlignY(int value) {
    alignY = value;
}
void CheckBox::setOffsetX(int value) {
    offsetX = value;
}
void CheckBox::setOffsetY(int value) {
    offsetY = value;
}
void CheckBox::getPos(const Window* w, int* x, int* y) {
    game::getPos(this, w, x, y);
}
// No width or height is stored in a check box, so only the game's routine can tell its size.
void CheckBox::getSize(const Window* w, int* width, int* height) {
    game::getSize(this, w, width, height);
}
bool CheckBox::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return game::mouseButtonInput(this, w, button, action, mods);
}
bool CheckBox::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return game::keyInput(this, w, key, scancode, action, mods);
}
// Selection is kept apart from checked, which no function here writes itself.
void CheckBox::select() {
    selected = true;
}
void CheckBox::deselect() {
    selected = false;
}

} // namespace kwl::gui
