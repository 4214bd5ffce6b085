/*
 * Loads images through SOIL and remembers the outcome by path in whichever map is active.
 * getTexture fills the map and texturePath searches it backwards, so both depend on the last
 * setTextureMap call.
 */
#include "standin/render/texture.hpp"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

namespace {

// Returns a reference to the pointer itself, so that setTextureMap can assign through it.
TextureMap*& activeMap() {
    static TextureMap own;
    static TextureMap* map = &own;
    return map;
}

} // namespace

void setTextureMap(TextureMap* map) {
    activeMap() = map;
}

TextureRecord* getTexture(const std::string& fileName) {
    TextureMap& cache = *activeMap();
    const std::string path = "assets/" + fileName;
    if (const auto found = cache.find(path); found != cache.end()) {
        return found->second;
    }
    auto* record = new TextureRecord{};
    record->glName = SOIL_load_OGL_texture(path.c_str(), SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, 0);
    if (record->glName == 0) {
        textureRecordDestroy(record);
        delete record;
        record = nullptr;
    } else {
        glBindTexture(GL_TEXTURE_2D, record->glName);
        glTexParameteri(record->target, GL_TEXTURE_BASE_LEVEL, 0);
        // Limits the texture to level 0, so it is complete without mipmaps.
        glTexParameteri(record->target, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(record->target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(record->target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGetTexLevelParameteriv(record->target, 0, GL_TEXTURE_WIDTH, &record->width);
        glGetTexLevelParameteriv(record->target, 0, GL_TEXTURE_HEIGHT, &record->height);
        glBindTexture(record->target, 0);
    }
    // A null record is stored too, so a missing image is not tried again on later calls.
    cache.emplace(path, record);
    return record;
}

// Compares record pointers one by one; a null record gives an empty path even though failed loads
// are held as null.
std::string texturePath(const TextureRecord* record) {
    for (const auto& [path, held] : *activeMap()) {
        if (held == record && record != nullptr) {
            return path;
        }
    }
    return {};
}

void textureRecordDestroy(TextureRecord* self) {
    if (self->glName != 0) {
        glDeleteTextures(1, &self->glName);
    }
    self->glName = 0;
    self->width = 0;
    self->height = 0;
}
