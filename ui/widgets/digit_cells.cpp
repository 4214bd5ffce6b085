/*
 * Computes where a digit lies in the atlas and where it goes on screen, in plain integer
 * rectangles. Sums are formed in 64 bits and then cut to 32.
 */
#include "ui/widgets/digit_cells.hpp"

#include <cmath>
#include <limits>

namespace brindle {
namespace {

std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

PixelRect digitSourceCell(int digit) {
    // Digits run down the columns: 7 gives column 2 and row 1, so its cell starts at x 16, y 10.
    return {digitCellWidth * (digit / digitAtlasRows), digitCellHeight * (digit % digitAtlasRows),
            digitCellWidth, digitCellHeight};
}

std::int32_t scaledLength(std::int32_t length, float scale) {
    const float product = static_cast<float>(length) * scale;
    // 2^31 is the first float past the range; the smallest value is exactly representable.
    if (!std::isfinite(product) || product >= 2147483648.0f || product < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(product);
}

PixelRect counterDigitRect(const PixelRect& background, float scale, std::size_t index, std::size_t count) {
    const std::int64_t width = scaledLength(digitCellWidth, scale);
    // index must be below count, or the unsigned subtraction wraps. At scale 1 on a background at
    // x 100 and 32 wide, the last digit starts at 125 and the one before it at 117.
    const std::int64_t toRight = static_cast<std::int64_t>(count - 1 - index);
    return {narrow(std::int64_t{background.x} + background.width - scaledLength(7, scale) - toRight * width),
            narrow(std::int64_t{background.y} + background.height - scaledLength(9, scale)), narrow(width),
            scaledLength(digitCellHeight, scale)};
}

} // namespace brindle
