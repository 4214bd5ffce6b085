/*
 * Both constructors leave filling the object to the game's routines, which build in place; no
 * field has an initialiser here.
 */
#include "game/render/font_renderer.hpp"

#include "game/routines.hpp"

namespace kwl {

FontRenderer::FontRenderer() {
    brindle::routines::fontRenderer::construct(this);
}

FontRenderer::FontRenderer(TextureRecord* font, Shader* textShader) {
    brindle::routines::fontRenderer::constructWith(this, font, textShader);
}

} // namespace kwl
