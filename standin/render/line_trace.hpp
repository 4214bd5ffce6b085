// Where a drawn line lands in the window, worked out from the GL state in force: the projection "P"
// of the program that drew it and GL_VIEWPORT. Only these know every box offset and scroll.
#pragma once

#include <string_view>

struct LinePlace {
    int x = 0; // top left corner, window pixels from the top left
    int y = 0;
    bool visible = false; // false when the viewport hides the line entirely
};

// projection: column-major 4 x 4 (an ortho(0, w, h, 0) times a translation); viewport: GL's x, y
// (from the bottom), width, height; the line's rectangle (x, y, width, height) is in drawing units.
LinePlace placeLine(const float projection[16], const int viewport[4], int windowHeight, int x, int y,
                    int width, int height);

// Reads the state in force and writes the trace record of the line.
void traceLine(std::string_view line, unsigned int program, int x, int y, int width, int height);
