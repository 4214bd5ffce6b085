// What every screen of the game does around drawing its root.
#pragma once

#include "standin/gui/interface.hpp"

namespace standin {

// The full window with the projection for its size, the background, then every element of the root
// (the list is read again after each, as an element may change it); a clip left behind by an
// element is undone afterwards.
void drawScreen(gui::Interface& root, QuadMesh& background, const float colour[4]);

// Points a root at the game window and the screen's renderers; clipping goes through applyViewport.
void attachRoot(gui::Interface& root, GLFWwindow* window, QuadMesh& quad, FontRenderer& font);

// The game's renderers of a screen, made once its window exists.
void makeRenderers(QuadMesh& quad, FontRenderer& font);

} // namespace standin
