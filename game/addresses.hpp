// Where the game lives: the base of its module, to which every offset of game version "0.2.1.4" is added.
#pragma once

#include <cstdint>

namespace brindle {

// The game module's base, captured before any other static object of Brindle is built. It stays a
// plain writable variable: tests point it, through setGameBase, at a game image of their own.
extern std::uintptr_t gameBase;

void setGameBase(std::uintptr_t base);

} // namespace brindle
