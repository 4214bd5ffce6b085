#include "game/render/load_texture.hpp"

#include "game/game_data.hpp"
#include "game/render/texture_record.hpp"
#include "platform/os/file.hpp"
#include "platform/os/narrow_path.hpp"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

#include <memory>

namespace brindle {

// In the narrow encoding that fopen, behind SOIL, reads. Names that came as narrow text go back to it.
std::string textureKey(const std::string& fileName, const std::string& directory) {
    return os::narrowPath(os::pathFromNarrow(directory) / os::pathFromNarrow(fileName));
}

kwl::TextureRecord* loadTexture(const std::string& fileName, const std::string& directory) {
    TextureMap& cache = gameDataAddresses.textureCache.get();
    const std::string key = textureKey(fileName, directory);
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    auto record = std::make_unique<kwl::TextureRecord>();
    // Only a regular file (or a link to one) is handed to the image library, by a name that reaches
    // that same file, so that it never opens a FIFO or a device, which could block it for good: those
    // are missing images. Loaded with the channels the file has, a new texture name, no flags: no
    // mipmaps, no flip.
    if (const auto file = os::RegularFileName::of(key)) {
        record->glName = SOIL_load_OGL_texture(file->name().c_str(), SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, 0);
    }
    if (record->glName != 0) {
        glBindTexture(GL_TEXTURE_2D, record->glName);
        glTexParameteri(record->target, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(record->target, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(record->target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(record->target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGetTexLevelParameteriv(record->target, 0, GL_TEXTURE_WIDTH, &record->width);
        glGetTexLevelParameteriv(record->target, 0, GL_TEXTURE_HEIGHT, &record->height);
        glBindTexture(record->target, 0);
    } else {
        // Released through the game's destructor; the failure is kept as null so it is not retried.
        record.reset();
    }
    cache.emplace(key, record.get());
    return record.release();
}

} // namespace brindle
