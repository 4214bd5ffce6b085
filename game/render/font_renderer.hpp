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
static_assert(offsetof(FontRenderer, texture) == 0x0);
static_assert(offsetof(FontRenderer, shader) == 0x8);
static_assert(offsetof(FontRenderer, charWidth) == 0x10);
static_assert(offsetof(FontRenderer, charHeight) == 0x14);
static_assert(offsetof(FontRenderer, unk18) == 0x18);
static_assert(offsetof(FontRenderer, unk1C) == 0x1C);
static_assert(offsetof(FontRenderer, unk20) == 0x20);
static_assert(offsetof(FontRenderer, unk24) == 0x24);
static_assert(sizeof(FontRenderer) == 0x28);

} // namespace kwl
