// Text measuring and placing (the cell comes from the window's font).
#include <gtest/gtest.h>

#include "fake_window.hpp"
#include "standin/gui/text.hpp"

namespace {

// Checks how a text turns its string, scale and the window's font into a size, and how that size
// enters its place in the window. The fake window supplies the 800 x 600 area and the 6 x 8 cell.
TEST(TextSize, LinesTimesTheScaledCell) {
    struct Case {
        const char* text;
        int size, width, height;
    };
    // The widest line counts, 6 * 6 = 36, and a trailing newline opens another line, 3 * 8 = 24.
    // An empty text still has one line's height.
    const Case cases[] = {
        {"", 1, 0, 8},
        {"abc", 1, 18, 8},
        {"abc", 2, 36, 16},
        {"a\nlonger\n", 1, 36, 24},
    };
    FakeWindow window;
    for (const Case& c : cases) {
        gui::Text t;
        gui::textSetText(&t, c.text);
        t.size = c.size;
        int width = 0;
        int height = 0;
        static_cast<gui::Element&>(t).getSize(&window, &width, &height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
    // Shows that the width follows the window's font: 3 * 8 = 24.
    window.font.charWidth = 8;
    gui::Text t;
    t.text = "abc";
    int width = 0;
    int height = 0;
    t.getSize(&window, &width, &height);
    EXPECT_EQ(width, 24);
}

TEST(TextPlace, CentredAndBottomAligned) {
    FakeWindow window;
    gui::Text t;
    t.text = "Mod Menu";
    t.size = 2;
    t.alignX = gui::alignCentre;
    t.offsetY = 12;
    int x = 0;
    int y = 0;
    t.getPos(&window, &x, &y);
    EXPECT_EQ(x, (800 - 96) / 2);
    EXPECT_EQ(y, 12);

    t.alignX = gui::alignRight;
    t.alignY = gui::alignBottom;
    // Offsets are added whatever the alignment, so negative ones move the text inwards from the
    // right and bottom edges.
    t.offsetX = -42;
    t.offsetY = -6;
    t.getPos(&window, &x, &y);
    EXPECT_EQ(x, 800 - 96 - 42);
    EXPECT_EQ(y, 600 - 16 - 6);
}

} // namespace
