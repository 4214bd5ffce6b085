// A textured rectangle of the game's renderer. Brindle makes one with every field 0, sets texture and
// shader and lets the game's routines build, place and crop it; Brindle draws and destroys it.
#pragma once

#include "game/game_types.hpp"

#include <cstddef>
#include <cstdint>

namespace kwl {

struct TexturedQuadMesh {
    TextureRecord* texture = nullptr;
    Shader* shader = nullptr;
    std::uint32_t vao = 0;
    // Only the game's routines use these.
    std::uint32_t unk14 = 0;
    std::uint32_t unk18 = 0;
    std::uint32_t unk1C = 0;
    std::uint32_t unk20 = 0;
    std::uint32_t unk24 = 0;

    TexturedQuadMesh() = default;
    TexturedQuadMesh(const TexturedQuadMesh&) = delete;
    TexturedQuadMesh& operator=(const TexturedQuadMesh&) = delete;
    // Deletes the vertex array and the buffers it draws from; the texture stays, the game's map
    // holds it. A mesh without a vertex array makes no GL call.
    ~TexturedQuadMesh();

    // The game's: texture and shader are set beforehand.
    void init();
    // Texture pixels from the top left.
    void setSourceRect(int x, int y, int w, int h);
    // Window pixels.
    void setPos(int x, int y, int w, int h);

    // Draws with texture unit 0. The mesh must have a texture.
    void render() const;
};
static_assert(offsetof(TexturedQuadMesh, texture) == 0);
static_assert(offsetof(TexturedQuadMesh, shader) == 8);
static_assert(offsetof(TexturedQuadMesh, vao) == 16);
static_assert(offsetof(TexturedQuadMesh, unk14) == 20);
static_assert(offsetof(TexturedQuadMesh, unk18) == 24);
static_assert(offsetof(TexturedQuadMesh, unk1C) == 28);
static_assert(offsetof(TexturedQuadMesh, unk20) == 32);
static_assert(offsetof(TexturedQuadMesh, unk24) == 36);
static_assert(sizeof(TexturedQuadMesh) == 40);

} // namespace kwl
