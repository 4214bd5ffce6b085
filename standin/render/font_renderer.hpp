// The bitmap font: glyphs of 6 x 8 pixels in a texture of 16 columns, ASCII 32 to 126.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct Shader;
struct TextureRecord;

struct FontRenderer {
    TextureRecord* texture = nullptr;
    Shader* shader = nullptr;
    std::int32_t charWidth = 6;
    std::int32_t charHeight = 8;
    std::uint32_t vao = 0; // made at the first draw
    std::uint32_t vbo = 0;
    std::uint32_t ebo = 0;
    std::uint32_t capacity = 0; // glyphs the buffers hold
};
static_assert(offsetof(FontRenderer, texture) == 0);
static_assert(offsetof(FontRenderer, shader) == 8);
static_assert(offsetof(FontRenderer, charWidth) == 16);
static_assert(offsetof(FontRenderer, charHeight) == 20);
static_assert(offsetof(FontRenderer, vao) == 24);
static_assert(offsetof(FontRenderer, vbo) == 28);
static_assert(offsetof(FontRenderer, ebo) == 32);
static_assert(offsetof(FontRenderer, capacity) == 36);
static_assert(sizeof(FontRenderer) == 40);

// 0x7C250: with the font texture and the text shader; no GL call.
void fontRendererConstruct(FontRenderer* self, TextureRecord* texture, Shader* shader);
// 0x7C3F0: no texture, no shader, the 6 x 8 cell; no GL call (runs before any window exists).
void fontRendererConstructDefault(FontRenderer* self);

// Draws one line with its top left corner at (x, y) in drawing coordinates, each glyph scale times
// its cell, and reports it to the trace with its window position. A renderer without texture or
// shader draws and reports nothing. Characters outside 32..126 draw as '?'.
void fontRendererDrawLine(FontRenderer* self, std::string_view line, int x, int y, int scale,
                          const float color[4]);
// The same glyphs without a trace record: shadows and other passes under a traced line.
void fontRendererDrawDecoration(FontRenderer* self, std::string_view line, int x, int y, int scale,
                                const float color[4]);
