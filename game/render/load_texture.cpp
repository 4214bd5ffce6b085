#include "game/render/load_texture.hpp"

#include "game/game_data.hpp"
#include "game/render/texture_record.hpp"
#include "platform/os/file.hpp"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace brindle {
namespace {

// Far beyond any icon or asset; a larger file is not read (and its size fits the decoder's int).
constexpr std::size_t maxImageBytes = std::size_t{64} << 20;

} // namespace

std::string textureKey(const std::string& fileName, const std::string& directory) {
    return (std::filesystem::path(directory) / fileName).string();
}

kwl::TextureRecord* loadTexture(const std::string& fileName, const std::string& directory) {
    TextureMap& cache = gameDataAddresses.textureCache.get();
    const std::string key = textureKey(fileName, directory);
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    auto record = std::make_unique<kwl::TextureRecord>();
    // Read here rather than by the image library, so that only a regular file is opened, and never
    // blocks: a FIFO or a device at the name is a missing image. Then decoded from memory with the
    // channels the file has, a new texture name, no flags: no mipmaps, no flip.
    const os::FileText file = os::readFile(key, maxImageBytes);
    if (file.status == os::ReadStatus::Read) {
        record->glName = SOIL_load_OGL_texture_from_memory(
            reinterpret_cast<const unsigned char*>(file.text.data()), static_cast<int>(file.text.size()),
            SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID, 0);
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
