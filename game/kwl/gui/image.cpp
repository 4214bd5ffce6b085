#include "game/kwl/gui/image.hpp"

#include "game/kwl/routines.hpp"

namespace kwl::gui {

namespace game = brindle::routines::image;

void Image::render(const Window* w) {
    game::render.address()(this, w);
}
void Image::setAlignX(int value) {
    alignX = value;
}
void Image::setAlignY(int value) {
    alignY = value;
}
void Image::setOffsetX(int value) {
    offsetX = value;
}
void Image::setOffsetY(int value) {
    offsetY = value;
}
void Image::getPos(const Window* w, int* x, int* y) {
    game::getPos.address()(this, w, x, y);
}
void Image::getSize(const Window* w, int* width, int* height) {
    game::getSize.address()(this, w, width, height);
}

} // namespace kwl::gui
