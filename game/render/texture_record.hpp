// One texture of the game's texture map.
#pragma once

#include "game/game_types.hpp"

#include <cstddef>
#include <cstdint>

namespace kwl {

struct TextureRecord {
    static constexpr std::uint32_t texture2D = 0x0DE1; // GL_TEXTURE_2D

    std::uint32_t glName = 0; // 0 when nothing was loaded
    std::int32_t width = 0;   // of mipmap level 0
    std::int32_t height = 0;
    std::uint32_t target = texture2D;

    TextureRecord() = default;
    TextureRecord(const TextureRecord&) = delete;
    TextureRecord& operator=(const TextureRecord&) = delete;
    // The game's destructor releases the contents; the memory is the owner's to free.
    ~TextureRecord();
};
static_assert(offsetof(TextureRecord, glName) == 0);
static_assert(offsetof(TextureRecord, width) == 4);
static_assert(offsetof(TextureRecord, height) == 8);
static_assert(offsetof(TextureRecord, target) == 12);
static_assert(sizeof(TextureRecord) == 16);

} // namespace kwl
