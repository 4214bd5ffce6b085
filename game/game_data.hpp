// The game's global objects that Brindle reads. They belong to the game and keep the layouts of the
// runtime library both sides share; Brindle never constructs, copies or destroys them.
#pragma once

#include "game/game_address.hpp"
#include "game/game_types.hpp"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace brindle {

using TextureMap = std::unordered_map<std::string, kwl::TextureRecord*>;

struct GameDataAddresses {
    // Held while a line is appended to the command-line queue.
    GameObject<std::mutex> consoleLineMutex{0x2BDF40};
    // Command lines waiting for the game to run them.
    GameObject<std::vector<std::string>> consoleLineQueue{0x2C4050};
    // The game's textures by file path; a failed load is kept as null.
    GameObject<TextureMap> textureCache{0x2C40F0};
};

inline constexpr GameDataAddresses gameDataAddresses{};

} // namespace brindle
