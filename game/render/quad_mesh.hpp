// A flat-coloured rectangle of the game's renderer. The game's routines make its GL objects, colour
// and place it; Brindle draws and releases it.
#pragma once

#include "game/game_types.hpp"

#include <cstddef>
#include <cstdint>

namespace kwl {

struct QuadMesh {
    static constexpr std::uint32_t triangles = 4; // GL_TRIANGLES

    Shader* shader = nullptr;
    std::uint32_t vao = 0; // 0: none yet
    std::uint32_t buffers[4] = {};
    std::uint32_t mode = triangles; // OpenGL primitive mode
    std::uint32_t count = 6;        // indices drawn

    QuadMesh() = default;
    QuadMesh(const QuadMesh&) = delete;
    QuadMesh& operator=(const QuadMesh&) = delete;
    // Deletes the buffers and the vertex array; a mesh without a vertex array makes no GL call.
    ~QuadMesh() { release(); }
    // The same, and forgets the names, so that init may build the mesh again.
    void release();

    // The game's: the shader is set beforehand.
    void init();
    void setColor(float r, float g, float b, float a);
    // Window pixels.
    void setPos(int x, int y, int w, int h);

    // Draws as two triangles; a mesh in another mode gets the six indices uploaded first, once.
    void render();
};
static_assert(offsetof(QuadMesh, shader) == 0);
static_assert(offsetof(QuadMesh, vao) == 8);
static_assert(offsetof(QuadMesh, buffers) == 12);
static_assert(offsetof(QuadMesh, mode) == 28);
static_assert(offsetof(QuadMesh, count) == 32);
static_assert(sizeof(QuadMesh) == 40);

} // namespace kwl
