// An image: a textured quad drawn at the element's place in its own width and height.
#pragma once

#include <cstddef>
#include <cstdint>

#include "standin/gui/element.hpp"

// Declares a GUI element that combines a mesh pointer with plain placement fields, written
// directly or through the setters. Drawing and measuring go through the render, getPos and getSize
// slots, while input keeps Element's defaults. Field order is a fixed memory layout, enforced by
// the assertions after the class.
struct TexturedQuadMesh;

namespace gui {

class Image : public Element {
  public:
    Image() = default;

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;

    // Image declares no destructor, so it never frees the mesh, and a copied Image points to the
    // same one.
    TexturedQuadMesh* quad = nullptr; // null: nothing is drawn
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    // The size has no setter and stays 0 x 0 until both fields are assigned.
    std::int32_t width = 0;
    std::int32_t height = 0;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(Image, quad) == 8);
static_assert(offsetof(Image, offsetX) == 16);
static_assert(offsetof(Image, offsetY) == 20);
static_assert(offsetof(Image, alignX) == 24);
static_assert(offsetof(Image, alignY) == 28);
static_assert(offsetof(Image, width) == 32);
static_assert(offsetof(Image, height) == 36);
#include "standin/offset_checks.hpp"
// Table pointer 8, quad 8 and six 4-byte integers make 40, so any added field breaks this check.
static_assert(sizeof(Image) == 40);

void imageRender(Image* self, const Window* w);                           // 0x8C940
void imageGetPos(Image* self, const Window* w, int* x, int* y);           // 0x8CA00
void imageGetSize(Image* self, const Window* w, int* width, int* height); // 0x8CAE0

} // namespace gui
