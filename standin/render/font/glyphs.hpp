// The game's bitmap font: a 5 x 7 glyph in each 6 x 8 cell for ASCII 32 to 126, laid out in an atlas
// of 16 cells per row (96 x 48 pixels), white where a glyph pixel is set, transparent elsewhere.
#pragma once

#include <cstdint>
#include <vector>

namespace font {

inline constexpr int firstChar = 32;
inline constexpr int lastChar = 126;
inline constexpr int glyphWidth = 5;
inline constexpr int glyphHeight = 7;
inline constexpr int cellWidth = 6;
inline constexpr int cellHeight = 8;
inline constexpr int atlasColumns = 16;
inline constexpr int atlasRows = (lastChar - firstChar + atlasColumns) / atlasColumns;
inline constexpr int atlasWidth = atlasColumns * cellWidth;
inline constexpr int atlasHeight = atlasRows * cellHeight;

// Whether the glyph of c has its pixel at (x, y), 0 <= x < glyphWidth, 0 <= y < glyphHeight.
// Characters outside the font have no pixels.
bool glyphPixel(char c, int x, int y);

// The atlas as RGBA bytes, rows from the top.
std::vector<std::uint8_t> atlasPixels();

} // namespace font
