// Mirror of the game's image: a textured quad drawn by the game's routines at the element's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game_types.hpp"
#include "game/kwl/gui/element.hpp"

namespace kwl::gui {

class Image : public Element {
  public:
    Image() = default;
    // The file in the folder, both relative to the working directory. Needs the game's GL context.
    // When the texture does not load, the image keeps no quad and size 0 x 0.
    Image(const std::string& fileName, const std::string& directory);
    Image(const Image&) = default;
    Image& operator=(const Image&) = default; // the two then share one quad
    ~Image() = default;                       // leaves the quad alone: see destroyQuad

    void render(const Window* w) override;                           // 0
    void setAlignX(int value) override;                              // 1
    void setAlignY(int value) override;                              // 2
    void setOffsetX(int value) override;                             // 3
    void setOffsetY(int value) override;                             // 4
    void getPos(const Window* w, int* x, int* y) override;           // 5
    void getSize(const Window* w, int* width, int* height) override; // 6

    TexturedQuadMesh* quad = nullptr;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

#include "game/offset_checks.hpp"
static_assert(offsetof(Image, quad) == 8);
static_assert(offsetof(Image, offsetX) == 16);
static_assert(offsetof(Image, offsetY) == 20);
static_assert(offsetof(Image, alignX) == 24);
static_assert(offsetof(Image, alignY) == 28);
static_assert(offsetof(Image, width) == 32);
static_assert(offsetof(Image, height) == 36);
#include "game/offset_checks.hpp"
static_assert(sizeof(Image) == 40);

// Destroys the quad that the image's constructor made, with its GL objects, and leaves the image
// without one. Copies share the quad, so only the one that owns it calls this, once.
void destroyQuad(Image& image);

} // namespace kwl::gui
