/*
 * Each call checks quad afresh. Without one, render draws nothing, and position and size come
 * straight from the image's own fields, without consulting the window.
 */
#include "ui/mod_menu/panel_icon.hpp"

namespace brindle {

void PanelIcon::render(const kwl::gui::Window* w) {
    if (quad != nullptr) {
        kwl::gui::Image::render(w);
    }
}

void PanelIcon::getPos(const kwl::gui::Window* w, int* x, int* y) {
    if (quad != nullptr) {
        kwl::gui::Image::getPos(w, x, y);
        return;
    }
    // The panel places its icon from the top left.
    *x = offsetX;
    *y = offsetY;
}

void PanelIcon::getSize(const kwl::gui::Window* w, int* width, int* height) {
    if (quad != nullptr) {
        kwl::gui::Image::getSize(w, width, height);
        return;
    }
    *width = this->width;
    *height = this->height;
}

} // namespace brindle
