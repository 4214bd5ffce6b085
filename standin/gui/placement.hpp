// Helpers the widget routines share: placing by alignment, hit tests, filled rectangles, the cell.
#pragma once

namespace gui {

class Window;

// The top left corner of a width x height element placed in w: offsets count from the left, right
// or centre (alignX 0, 1, 2) and from the top or bottom (alignY 0, 1); other values count as 0.
void placeInWindow(const Window* w, int alignX, int alignY, int offsetX, int offsetY, int width, int height,
                   int* x, int* y);

bool contains(int x, int y, int left, int top, int width, int height);

// A rectangle in the window's quad mesh, which keeps the rectangle and colour; nothing without one.
void fillRect(const Window* w, int x, int y, int width, int height, const float rgba[4]);

// The glyph cell of the window's font (6 x 8 without one).
struct Cell {
    int width;
    int height;
};
Cell glyphCell(const Window* w);

// One line in the window's font, traced; nothing without a font.
void drawLabel(const Window* w, const char* text, int x, int y, int scale, const float rgba[4]);

} // namespace gui
