/*
 * Draws a line of text as textured quads in a single indexed draw call. Both drawing functions go
 * through drawGlyphs, which has reserve grow the GL buffers, builds one quad per character and
 * uploads them; only fontRendererDrawLine then reports to the trace. The buffers stay with the
 * renderer between draws, and a GL context must be current for drawing but not for construction.
 */
#include "standin/render/font_renderer.hpp"

#include <vector>

#include <GL/glew.h>

#include "standin/render/font/glyphs.hpp"
#include "standin/render/line_trace.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"

namespace {

// Grows the renderer's buffers to hold `glyphs` quads; made on first use, so the constructors
// need no GL context.
void reserve(FontRenderer* self, std::size_t glyphs) {
    // The vertex array records the attribute layout and the index buffer, so this setup runs once.
    // Each vertex is four floats: position x, y, then atlas u, v.
    if (self->vao == 0) {
        glGenVertexArrays(1, &self->vao);
        glGenBuffers(1, &self->vbo);
        glGenBuffers(1, &self->ebo);
        glBindVertexArray(self->vao);
        glBindBuffer(GL_ARRAY_BUFFER, self->vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, self->ebo);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (glyphs <= self->capacity) {
        return;
    }
    // Doubles from 64, so a line of 100 glyphs reserves 128, and later lines up to that length
    // reuse the buffers.
    std::size_t capacity = self->capacity == 0 ? 64 : self->capacity;
    while (capacity < glyphs) {
        capacity *= 2;
    }
    std::vector<GLuint> indices;
    indices.reserve(capacity * 6);
    for (GLuint g = 0; g < capacity; ++g) {
        // Two triangles share corners 0 and 2; glyph 1 uses vertices 4 5 6 and 6 7 4.
        for (GLuint corner : {0u, 1u, 2u, 2u, 3u, 0u}) {
            indices.push_back(g * 4 + corner);
        }
    }
    glBindVertexArray(self->vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, self->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, self->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 16 * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    self->capacity = static_cast<std::uint32_t>(capacity);
}

// Draws the glyphs; false when the renderer has nothing to draw with.
bool drawGlyphs(FontRenderer* self, std::string_view line, int x, int y, int scale, const float color[4]) {
    if (self->texture == nullptr || self->shader == nullptr) {
        return false;
    }
    glUseProgram(self->shader->program);
    // An empty line still counts as drawn, so fontRendererDrawLine traces it.
    if (line.empty()) {
        return true;
    }
    reserve(self, line.size());
    const float cellW = static_cast<float>(self->charWidth * scale);
    const float cellH = static_cast<float>(self->charHeight * scale);
    const float uStep = static_cast<float>(font::cellWidth) / font::atlasWidth;
    const float vStep = static_cast<float>(font::cellHeight) / font::atlasHeight;
    std::vector<float> vertices;
    vertices.reserve(line.size() * 16);
    float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    for (const char raw : line) {
        // Each byte is one glyph, so a two-byte UTF-8 character draws as two '?'. Bytes above 127
        // fail the test whether char is signed or not.
        const int c = raw >= font::firstChar && raw <= font::lastChar ? raw : '?';
        // 'A' is 65, so its index is 33: column 1, row 2, giving u = 6 / 96 and v = 16 / 48.
        const float u = static_cast<float>((c - font::firstChar) % font::atlasColumns) * uStep;
        const float v = static_cast<float>((c - font::firstChar) / font::atlasColumns) * vStep;
        // Corners go top left, top right, bottom right, bottom left, the order the indices made in
        // reserve rely on.
        const float quad[16] = {left, top,          u,           v,         left + cellW, top,  u + uStep,
                                v,    left + cellW, top + cellH, u + uStep, v + vStep,    left, top + cellH,
                                u,    v + vStep};
        vertices.insert(vertices.end(), quad, quad + 16);
        left += cellW;
    }
    glUniform4fv(self->shader->color, 1, color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, self->texture->glName);
    glBindVertexArray(self->vao);
    glBindBuffer(GL_ARRAY_BUFFER, self->vbo);
    // Fits because reserve has already made room for line.size() glyphs of 16 floats each.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                    vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(line.size() * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

} // namespace

void fontRendererConstruct(FontRenderer* self, TextureRecord* texture, Shader* shader) {
    *self = FontRenderer{};
    self->texture = texture;
    self->shader = shader;
}

void fontRendererConstructDefault(FontRenderer* self) {
    *self = FontRenderer{};
}

void fontRendererDrawLine(FontRenderer* self, std::string_view line, int x, int y, int scale,
                          const float color[4]) {
    // With the default cell, a five-character line at scale 2 is reported as 60 x 16.
    if (drawGlyphs(self, line, x, y, scale, color)) {
        traceLine(line, self->shader->program, x, y, static_cast<int>(line.size()) * self->charWidth * scale,
                  self->charHeight * scale);
    }
}

void fontRendererDrawDecoration(FontRenderer* self, std::string_view line, int x, int y, int scale,
                                const float color[4]) {
    drawGlyphs(self, line, x, y, scale, color);
}
