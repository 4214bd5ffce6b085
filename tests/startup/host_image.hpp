// The game image of a test program that links Brindle's screens. The game is not there, yet Brindle's
// static objects call it while they are built (the mod menu's font) and again at exit. The program
// offers this image as its own, through the exported image base, before Brindle captures gameBase.
#pragma once

#include <cstddef>

namespace kwl {
struct FontRenderer;
}

namespace brindle::test {

// Every routine of the image returns at once but the font's default constructor, which gives the
// game's empty 6 x 8 renderer and notes the renderers it built, in order (the first few only).
inline constexpr std::size_t noteLimit = 8;
[[nodiscard]] std::size_t defaultFontsBuilt();
[[nodiscard]] const kwl::FontRenderer* defaultFontBuilt(std::size_t index);

} // namespace brindle::test
