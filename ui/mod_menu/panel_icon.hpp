// The details panel's icon. The panel is drawn and hit-tested by the game's box routines, which
// would hand an image without a texture to the game's image routines; this image answers for
// itself while it has no quad. It owns the quad of the image it was made from.
#pragma once

#include "game/kwl/gui/image.hpp"

namespace brindle {

class PanelIcon final : public kwl::gui::Image {
  public:
    explicit PanelIcon(const kwl::gui::Image& image) : kwl::gui::Image(image) {}
    PanelIcon(const PanelIcon&) = delete;
    PanelIcon& operator=(const PanelIcon&) = delete;
    ~PanelIcon() { kwl::gui::destroyQuad(*this); }

    void render(const kwl::gui::Window* w) override;                           // 0, nothing without a quad
    void getPos(const kwl::gui::Window* w, int* x, int* y) override;           // 5
    void getSize(const kwl::gui::Window* w, int* width, int* height) override; // 6
};

} // namespace brindle
