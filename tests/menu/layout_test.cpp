// The mod menu's layout arithmetic: boxes, rows, the list's and the panel's scroll ranges.
#include "ui/mod_menu/menu_layout.hpp"

#include <gtest/gtest.h>

namespace brindle::menu_layout {
namespace {

TEST(MenuLayout, BoxesFollowTheWindow) {
    struct Case {
        int width, height;
        int boxWidth, boxHeight, detailsX, rowWidth;
    };
    const Case cases[] = {
        {800, 600, 348, 516, 410, 314}, {1920, 1080, 908, 996, 970, 874}, {1280, 720, 588, 636, 650, 554},
        {100, 600, 1, 516, 57, -33}, // narrow: 1 wide, rows narrower than nothing
        {0, 0, 1, 1, -43, -33},      // minimised
        {105, 84, 1, 1, 62, -33},
    };
    for (const Case& c : cases) {
        const Boxes b = boxes(c.width, c.height);
        EXPECT_EQ(b.width, c.boxWidth) << c.width << " x " << c.height;
        EXPECT_EQ(b.height, c.boxHeight) << c.width << " x " << c.height;
        EXPECT_EQ(b.detailsX, c.detailsX) << c.width << " x " << c.height;
        EXPECT_EQ(rowWidth(b.width), c.rowWidth) << c.width << " x " << c.height;
    }
}

TEST(MenuLayout, ListScrollRangeAndClamp) {
    EXPECT_EQ(listMaxScroll(10, 516), 416);
    EXPECT_EQ(listMaxScroll(5, 516), 0);
    EXPECT_EQ(listMaxScroll(0, 516), 0);
    EXPECT_EQ(listMaxScroll(1000, 636), 91376);
    // A list scrolled to -400 whose range shrinks to 100 comes back to -100; within range it stays.
    EXPECT_EQ(clampScroll(-400, 100), -100);
    EXPECT_EQ(clampScroll(-50, 100), -50);
    EXPECT_EQ(clampScroll(0, 0), 0);
    EXPECT_EQ(clampScroll(-1, 0), 0);
}

TEST(MenuLayout, DescriptionBoxGrowsWithItsTextUpTo600) {
    // Panel 348 wide, box at x 15.
    const DescriptionBox tall = descriptionBox(348, 15, 1000);
    EXPECT_EQ(tall.textMaxWidth, 298);
    EXPECT_EQ(tall.width, 318);
    EXPECT_EQ(tall.height, 600);
    EXPECT_EQ(tall.maxScroll, 405);
    const DescriptionBox low = descriptionBox(348, 15, 30);
    EXPECT_EQ(low.height, 35);
    EXPECT_EQ(low.maxScroll, 0);
    // A panel too narrow for the box still gives 1 x 1 at least.
    const DescriptionBox narrow = descriptionBox(1, 15, -10);
    EXPECT_EQ(narrow.textMaxWidth, 1);
    EXPECT_EQ(narrow.width, 1);
    EXPECT_EQ(narrow.height, 1);
    EXPECT_EQ(narrow.maxScroll, 0);
}

TEST(MenuLayout, LineBoxesAreMeasuredByTheirLastLine) {
    EXPECT_EQ(lineBox(26).height, 42);
    EXPECT_EQ(lineBox(26).maxScroll, 0);
    // 40 lines: the last at 10 + 16 * 39 = 634, capped at 500 and scrolled.
    EXPECT_EQ(lineBox(634).height, 500);
    EXPECT_EQ(lineBox(634).maxScroll, 150);
    EXPECT_EQ(lineBox(-20).height, 1);
    EXPECT_EQ(innerWidth(348, 15), 318);
    EXPECT_EQ(panelMaxScroll(400, 42, 516), 0);
    EXPECT_EQ(panelMaxScroll(700, 200, 516), 404);
}

} // namespace
} // namespace brindle::menu_layout
