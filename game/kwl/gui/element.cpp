#include "game/kwl/gui/element.hpp"

#include "game/kwl/routines.hpp"

namespace kwl::gui {

// What an element does not handle it answers with false; select and deselect do nothing.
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
bool Element::inputSlot11(SlotArg, SlotArg, SlotArg) {
    return false;
}
bool Element::inputSlot12(SlotArg, SlotArg, SlotArg) {
    return false;
}
void Element::select() {}
void Element::deselect() {}

int Element::getCursorType() {
    return brindle::routines::element::getCursorType(this);
}

} // namespace kwl::gui
