/*
 * Supplies the defaults for the optional slots: input is declined with false, which lets a walk
 * over a list go on to the next element, and selection changes do nothing.
 */
#include "standin/gui/element.hpp"

#include <GLFW/glfw3.h>

namespace gui {

bool Element::mouseInput(const Window*, double, double) {
    return false;
}
bool Element::scrollInput(const Window*, double, double) {
    return false;
}
bool Element::mouseButtonInput(const Window*, int, int, int) {
    return false;
}
bool Element::keyInput(const Window*, int, int, int, int) {
    return false;
}
bool Element::inputSlot11(const Window*, unsigned int) {
    return false;
}
// Forwards to the free function, so the slot and direct callers get the same answer.
bool Element::inputSlot12(const Window* w, int gamepadButton, int action) {
    return elementInputSlot12(this, w, gamepadButton, action);
}
void Element::select() {}
void Element::deselect() {}
int Element::getCursorType() {
    return elementGetCursorType(this);
}

bool elementInputSlot12(Element*, const Window*, int, int) {
    return false;
}

int elementGetCursorType(Element*) {
    return GLFW_ARROW_CURSOR;
}

} // namespace gui
