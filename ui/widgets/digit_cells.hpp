// Where a counter's digits go: the cells of the digit atlas and the rectangles on screen. Kept apart
// from the widget so the figures can be checked without a game.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brindle {

struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The digit atlas: 8 x 10 cells, digit d in column d / 3 and row d % 3.
inline constexpr std::int32_t digitCellWidth = 8;
inline constexpr std::int32_t digitCellHeight = 10;
inline constexpr std::int32_t digitAtlasColumns = 4;
inline constexpr std::int32_t digitAtlasRows = 3;

[[nodiscard]] PixelRect digitSourceCell(int digit);

// length times scale in single precision, truncated toward zero; a product that is not finite or
// lies outside the 32-bit range gives the smallest 32-bit integer.
[[nodiscard]] std::int32_t scaledLength(std::int32_t length, float scale);

// The screen rectangle of digit index of count digits, over a background drawn at background
// (position and drawn size): right-aligned, the last digit 7 pixels left of the right edge and 9
// above the bottom, at scale.
[[nodiscard]] PixelRect counterDigitRect(const PixelRect& background, float scale, std::size_t index,
                                         std::size_t count);

} // namespace brindle
