// The game program's own routines in the image: the ones Brindle hooks, and the state push.
#pragma once

#include <cstdint>
#include <span>

#include "standin/gui/routines.hpp"

namespace standin::offsets {
inline constexpr std::uint32_t pushState = 0xD41E0;
inline constexpr std::uint32_t initGL = 0x954F0;
inline constexpr std::uint32_t titleScreenInit = 0xE13D0;
inline constexpr std::uint32_t optionsScreenInit = 0xC84C0;
inline constexpr std::uint32_t loadSettings = 0xC6ED0;
inline constexpr std::uint32_t saveSettings = 0xC7D30;
inline constexpr std::uint32_t keyInput = 0x81B40;
} // namespace standin::offsets

namespace standin {
std::span<const GameRoutine> gameRoutines();
} // namespace standin
