// A textured rectangle drawn as two triangles (six indices) with texture unit 0.
#pragma once

#include <cstddef>
#include <cstdint>

struct Shader;
struct TextureRecord;

struct TexturedQuadMesh {
    TextureRecord* texture = nullptr;
    Shader* shader = nullptr;
    std::uint32_t vao = 0;
    std::uint32_t indexBuffer = 0;
    std::uint32_t positionBuffer = 0;
    std::uint32_t uvBuffer = 0;
    std::uint32_t reserved[2] = {};
};
static_assert(offsetof(TexturedQuadMesh, texture) == 0);
static_assert(offsetof(TexturedQuadMesh, shader) == 8);
static_assert(offsetof(TexturedQuadMesh, vao) == 16);
static_assert(offsetof(TexturedQuadMesh, indexBuffer) == 20);
static_assert(sizeof(TexturedQuadMesh) == 40);

// 0xDFAA0: texture and shader set beforehand; shows the whole texture at 0, 0 in its own size.
void texturedQuadMeshInit(TexturedQuadMesh* self);
// 0xDFF70: the part of the texture shown, in texture pixels from the top left.
void texturedQuadMeshSetSourceRect(TexturedQuadMesh* self, int x, int y, int width, int height);
// 0xE0180: window pixels.
void texturedQuadMeshSetPos(TexturedQuadMesh* self, int x, int y, int width, int height);
// Draws with texture unit 0; a mesh without texture or vertex array draws nothing.
void texturedQuadMeshDraw(const TexturedQuadMesh* self);
