/*
 * Passes the drawing, placing and measuring of a text to the game's routines together with the
 * object itself. Alignment and offset setters only write their field, with no range check.
 */
#include "game/kwl/gui/text.hpp"

#include "game/kwl/routines.hpp"

namespace kwl::gui {

namespace game = brindle::routines::text;

void Text::render(const Window* w) {
    game::render(this, w);
}
void Text::setAlignX(int value) {
    alignX = value;
}
void Text::setAlignY(int value) {
    alignY = value;
}
void Text::setOffsetX(int value) {
    offsetX = value;
}
void Text::setOffsetY(int value) {
    offsetY = value;
}
void Text::getPos(const Window* w, int* x, int* y) {
    game::getPos(this, w, x, y);
}
void Text::getSize(const Window* w, int* width, int* height) {
    game::getSize(this, w, width, height);
}

// Unlike the setters above, this leaves the change to the game's routine instead of assigning the
// field here.
void Text::setText(const std::string& value) {
    game::setText(this, value);
}
void Text::drawText(const Window* w, const std::string& line, int x, int y, bool flag) {
    game::drawText(this, w, line, x, y, flag);
}

} // namespace kwl::gui
