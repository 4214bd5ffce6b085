// A flat-coloured rectangle. The game builds it as a triangle fan of four indices; buffers[0] is the
// index buffer, [1] positions, [2] colours, [3] unused.
#pragma once

#include <cstddef>
#include <cstdint>

struct Shader;

struct QuadMesh {
    Shader* shader = nullptr;
    std::uint32_t vao = 0;
    std::uint32_t buffers[4] = {};
    std::uint32_t mode = 4; // GL_TRIANGLES
    std::uint32_t count = 6;
};
static_assert(offsetof(QuadMesh, shader) == 0);
static_assert(offsetof(QuadMesh, vao) == 8);
static_assert(offsetof(QuadMesh, buffers) == 12);
static_assert(offsetof(QuadMesh, mode) == 28);
static_assert(offsetof(QuadMesh, count) == 32);
static_assert(sizeof(QuadMesh) == 40);

// 0xC4A30: creates the vertex array and buffers for the mesh's shader (set beforehand); the mesh
// becomes a fan (mode GL_TRIANGLE_FAN, count 4), white, at 0, 0 with size 0 x 0.
void quadMeshInit(QuadMesh* self);
// 0xC4E50
void quadMeshSetColor(QuadMesh* self, float r, float g, float b, float a);
// 0xC4F30: window pixels.
void quadMeshSetPos(QuadMesh* self, int x, int y, int width, int height);
// The game's own draw: with the mesh's mode and count as they are.
void quadMeshDraw(const QuadMesh* self);
// Deletes the mesh's GL objects (a game-owned mesh at the end of its screen).
void quadMeshRelease(QuadMesh* self);
