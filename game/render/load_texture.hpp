// Brindle's images go into the game's own texture map, so the game's shaders and widgets can use them.
#pragma once

#include "game/game_types.hpp"

#include <string>

namespace brindle {

// The map key of a file in a directory: the path library's join, as the system's narrow text. It is
// textual: two spellings of one directory ("assets" and "./assets") make two keys.
[[nodiscard]] std::string textureKey(const std::string& fileName, const std::string& directory);

// The record of the image at textureKey(fileName, directory), loaded on the first request and kept in
// the game's texture map; null when it did not load, now and for every later request of that key.
// Needs the game's GL context and GLEW (after glInitHook).
[[nodiscard]] kwl::TextureRecord* loadTexture(const std::string& fileName, const std::string& directory);

} // namespace brindle
