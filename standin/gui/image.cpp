/*
 * Draws an image by asking its own virtual slots for place and size, then handing that rectangle
 * to its textured quad just before drawing. The slots forward to free functions, and placement
 * itself calls getSize again through placeElement.
 */
#include "standin/gui/image.hpp"

#include "standin/gui/placement.hpp"
#include "standin/render/textured_quad_mesh.hpp"

namespace gui {

void Image::render(const Window* w) {
    imageRender(this, w);
}
void Image::getPos(const Window* w, int* x, int* y) {
    imageGetPos(this, w, x, y);
}
void Image::getSize(const Window* w, int* width, int* height) {
    imageGetSize(this, w, width, height);
}

void imageRender(Image* self, const Window* w) {
    if (self->quad == nullptr) {
        return;
    }
    int x = 0;
    int y = 0;
    self->getPos(w, &x, &y);
    int width = 0;
    int height = 0;
    self->getSize(w, &width, &height);
    // The rectangle is set at every draw, so changed offsets, alignment or window size show at
    // once.
    texturedQuadMeshSetPos(self->quad, x, y, width, height);
    texturedQuadMeshDraw(self->quad);
}

void imageGetPos(Image* self, const Window* w, int* x, int* y) {
    placeElement(self, w, x, y);
}

void imageGetSize(Image* self, const Window*, int* width, int* height) {
    *width = self->width;
    *height = self->height;
}

} // namespace gui
