// Viewports of the game's roots: a clip rectangle in window pixels from the top left, and an offset
// that shifts the drawing coordinates (P = ortho(0, w, h, 0, -1, 1) * translate(offset)).
#pragma once

// The viewportFn of the game's own roots; glfwWindow is the root's viewportUser.
void applyViewport(void* glfwWindow, const int rect[4], const int offset[2]);
// The whole window with no offset.
void resetFullViewport(int width, int height);
