// The game's bitmap-font renderer. Both constructors are the game's; Brindle reads the glyph cell.
#pragma once

#include "game/game_types.hpp"

#include <cstddef>
#include <cstdint>

namespace kwl {

struct FontRenderer {
    TextureRecord* texture;
    Shader* shader;
    std::int32_t charWidth; // the glyph cell in pixels
    std::int32_t charHeight;
    std::uint32_t unk18;
    std::uint32_t unk1C;
    std::uint32_t unk20;
    std::uint32_t unk24;

    // No texture and no shader; makes no GL call, so it may run before the game has a window.
    FontRenderer();
    FontRenderer(TextureRecord* font, Shader* textShader);
};
static_assert(offsetof(FontRenderer, texture) == 0);
static_assert(offsetof(FontRenderer, shader) == 8);
static_assert(offsetof(FontRenderer, charWidth) == 16);
static_assert(offsetof(FontRenderer, charHeight) == 20);
static_assert(offsetof(FontRenderer, unk18) == 24);
static_assert(offsetof(FontRenderer, unk1C) == 28);
static_assert(offsetof(FontRenderer, unk20) == 32);
static_assert(offsetof(FontRenderer, unk24) == 36);
static_assert(sizeof(FontRenderer) == 40);

} // namespace kwl
