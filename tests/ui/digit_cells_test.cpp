// Where a counter's digits come from in the atlas and where they land on screen, for a 16 x 16
// background at (210, 25) and scale 1 unless a case says otherwise.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/widgets/digit_cells.hpp"

namespace {

using brindle::counterDigitRect;
using brindle::digitSourceCell;
using brindle::PixelRect;

std::string show(const PixelRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

// Cells run down each column of three before moving right, so digit d lies at x = d / 3 * 8 and y
// = d % 3 * 10: 7 gives column 2, row 1, hence {16, 10, 8, 10}.
TEST(DigitAtlas, EveryDigitHasItsCell) {
    const PixelRect cells[10] = {{0, 0, 8, 10},   {0, 10, 8, 10}, {0, 20, 8, 10}, {8, 0, 8, 10},
                                 {8, 10, 8, 10},  {8, 20, 8, 10}, {16, 0, 8, 10}, {16, 10, 8, 10},
                                 {16, 20, 8, 10}, {24, 0, 8, 10}};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(digitSourceCell(d), cells[d]) << d << ": " << show(digitSourceCell(d));
    }
}

struct Case {
    const char* name;
    // Only the length reaches counterDigitRect; which digits these are does not affect their
    // places.
    std::string digits;
    float scale;
    // One rectangle per digit, leftmost first.
    std::vector<PixelRect> rects;
};

class DigitRects : public testing::TestWithParam<Case> {};

TEST_P(DigitRects, RightAlignedOverTheCorner) {
    const Case& c = GetParam();
    // The background grows with the scale as the digits do: 16 becomes 32 at scale 2 and 24 at
    // 1.5.
    const PixelRect background{210, 25, brindle::scaledLength(16, c.scale),
                               brindle::scaledLength(16, c.scale)};
    // Stops the case here on a mismatch, because the loop indexes rects by digit position.
    ASSERT_EQ(c.rects.size(), c.digits.size());
    for (std::size_t i = 0; i < c.digits.size(); ++i) {
        const PixelRect r = counterDigitRect(background, c.scale, i, c.digits.size());
        EXPECT_EQ(r, c.rects[i]) << "digit " << i << ": " << show(r);
    }
}

// The last digit starts 7 left of and 9 above the background's bottom right corner, both scaled:
// 210 + 16 - 7 = 219 and 25 + 16 - 9 = 32. Each earlier digit sits one digit width further left,
// so the first of ten is at 219 - 9 * 8 = 147. Ten digits is the longest an unsigned 32-bit value
// gets. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Counter, DigitRects,
    testing::Values(Case{"OneDigit", "3", 1.0f, {{219, 32, 8, 10}}},
                    Case{"TwoDigits", "10", 1.0f, {{211, 32, 8, 10}, {219, 32, 8, 10}}},
                    Case{"TenDigits",
                         "4294967295",
                         1.0f,
                         {{147, 32, 8, 10},
                          {155, 32, 8, 10},
                          {163, 32, 8, 10},
                          {171, 32, 8, 10},
                          {179, 32, 8, 10},
                          {187, 32, 8, 10},
                          {195, 32, 8, 10},
                          {203, 32, 8, 10},
                          {211, 32, 8, 10},
                          {219, 32, 8, 10}}},
                    Case{"ScaleTwo", "7", 2.0f, {{228, 39, 16, 20}}},
                    Case{"ScaleTwoTwoDigits", "12", 2.0f, {{212, 39, 16, 20}, {228, 39, 16, 20}}},
                    // 7 x 1.5 = 10.5 and 9 x 1.5 = 13.5 truncate; the background is 24 x 24.
                    Case{"FractionalScaleTruncates", "5", 1.5f, {{210 + 24 - 10, 25 + 24 - 13, 12, 15}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Counter, DigitsOfAMissingBackgroundSitAtItsCorner) {
    // No background image: the digits are placed as over a 0 x 0 background at the position.
    EXPECT_EQ(counterDigitRect({210, 25, 0, 0}, 1.0f, 0, 1), (PixelRect{203, 16, 8, 10}));
}

TEST(Counter, ScaledLengthTruncatesTowardZero) {
    EXPECT_EQ(brindle::scaledLength(7, 1.0f), 7);
    EXPECT_EQ(brindle::scaledLength(7, 1.5f), 10);
    // Rounding down would give -11 here; truncation drops the fraction of -10.5.
    EXPECT_EQ(brindle::scaledLength(7, -1.5f), -10);
    EXPECT_EQ(brindle::scaledLength(16, 0.0f), 0);
    // Infinity, NaN and 2^32 have no int32 value, and a bare float-to-int cast of them is
    // undefined in C++. The expected result for all three is the lowest int32.
    EXPECT_EQ(brindle::scaledLength(16, std::numeric_limits<float>::infinity()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(brindle::scaledLength(16, std::numeric_limits<float>::quiet_NaN()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(brindle::scaledLength(1 << 30, 4.0f), std::numeric_limits<std::int32_t>::min());
}

} // namespace
