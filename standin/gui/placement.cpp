/*
 * Turns alignment and offsets into window coordinates and wraps the window's mesh and font for
 * simple drawing. The drawing helpers fetch the mesh or font from the window at each call and do
 * nothing when it is null.
 */
#include "standin/gui/placement.hpp"

#include "standin/gui/element.hpp"
#include "standin/gui/window.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"

namespace gui {

void placeInWindow(const Window* w, int alignX, int alignY, int offsetX, int offsetY, int width, int height,
                   int* x, int* y) {
    int windowWidth = 0;
    int windowHeight = 0;
    // The window's size matters only from the right, the centre or the bottom; asking a root for it
    // is a round trip to the display server.
    if (alignX == alignRight || alignX == alignCentre || alignY == alignBottom) {
        // Skipped for left and top placement, where the zeros above are never read.
        w->getSize(&windowWidth, &windowHeight);
    }
    // Centred, a width of 100 in a window 300 wide with offset 5 gives (300 - 100) / 2 + 5 = 105.
    switch (alignX) {
    case alignRight:
        *x = windowWidth - width + offsetX;
        break;
    case alignCentre:
        *x = (windowWidth - width) / 2 + offsetX;
        break;
    default:
        *x = offsetX;
    }
    *y = alignY == alignBottom ? windowHeight - height + offsetY : offsetY;
}

bool contains(int x, int y, int left, int top, int width, int height) {
    // The right and bottom edges are excluded: left 10 and width 5 cover 10 to 14, and a zero size
    // contains nothing.
    return x >= left && x < left + width && y >= top && y < top + height;
}

void fillRect(const Window* w, int x, int y, int width, int height, const float rgba[4]) {
    QuadMesh* mesh = w->getQuadMesh();
    if (mesh == nullptr) {
        return;
    }
    // Colour and rectangle must both be set before the draw, because the mesh keeps whatever the
    // last caller left.
    quadMeshSetColor(mesh, rgba[0], rgba[1], rgba[2], rgba[3]);
    quadMeshSetPos(mesh, x, y, width, height);
    quadMeshDraw(mesh);
}

Cell glyphCell(const Window* w) {
    if (const FontRenderer* font = w->getFontRenderer()) {
        return {font->charWidth, font->charHeight};
    }
    // A default-constructed renderer supplies the cell size, so layout still works without a font.
    const FontRenderer fallback;
    return {fallback.charWidth, fallback.charHeight};
}

void drawLabel(const Window* w, const char* text, int x, int y, int scale, const float rgba[4]) {
    if (FontRenderer* font = w->getFontRenderer()) {
        fontRendererDrawLine(font, text, x, y, scale, rgba);
    }
}

} // namespace gui
