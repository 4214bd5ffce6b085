// Textures of the game: one record per loaded image, cached in the game's texture map by path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct TextureRecord {
    std::uint32_t glName = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t target = 0x0DE1; // GL_TEXTURE_2D
};
static_assert(offsetof(TextureRecord, glName) == 0);
static_assert(offsetof(TextureRecord, width) == 4);
static_assert(offsetof(TextureRecord, height) == 8);
static_assert(offsetof(TextureRecord, target) == 12);
static_assert(sizeof(TextureRecord) == 16);

using TextureMap = std::unordered_map<std::string, TextureRecord*>;

// The map getTexture caches in (the game's, constructed in the image). Until one is given, a map of
// the renderer's own is used.
void setTextureMap(TextureMap* map);

// 0xC51A0: "assets/<fileName>" from the working directory, loaded once; a failure is cached as null.
TextureRecord* getTexture(const std::string& fileName);

// The key under which the map in use holds the record; empty when it holds it nowhere.
std::string texturePath(const TextureRecord* record);

// 0xE03F0: releases the record's GL texture; the caller frees the record itself.
void textureRecordDestroy(TextureRecord* self);
