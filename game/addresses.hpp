// Where the game lives: the base of its module and the fixed offsets of game version "0.2.1.4".
#pragma once

#include <cstdint>

namespace brindle {

// The game module's base, captured before any other static object of Brindle is built. It stays a
// plain writable variable: tests point it, through setGameBase, at a game image of their own.
extern std::uintptr_t gameBase;

// Game data objects, each gameBase plus its offset.
extern std::uintptr_t consoleLineMutex; // std::mutex guarding the command-line queue
extern std::uintptr_t consoleLineQueue; // std::vector<std::string> of command lines
extern std::uintptr_t textureCache;     // std::unordered_map<std::string, TextureRecord*>

inline constexpr std::uintptr_t consoleLineMutexOffset = 0x2BDF40;
inline constexpr std::uintptr_t consoleLineQueueOffset = 0x2C4050;
inline constexpr std::uintptr_t textureCacheOffset = 0x2C40F0;

// The routines Brindle hooks.
inline constexpr std::uintptr_t initGLOffset = 0x954F0;
inline constexpr std::uintptr_t titleScreenInitOffset = 0xE13D0;
inline constexpr std::uintptr_t optionsScreenInitOffset = 0xC84C0;
inline constexpr std::uintptr_t loadSettingsOffset = 0xC6ED0;
inline constexpr std::uintptr_t saveSettingsOffset = 0xC7D30;
inline constexpr std::uintptr_t keyInputOffset = 0x81B40;

// Sets gameBase and recomputes every data address from it.
void setGameBase(std::uintptr_t base);

} // namespace brindle
