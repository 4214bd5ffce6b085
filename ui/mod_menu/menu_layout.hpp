// The mod menu's layout arithmetic: the sizes of its two boxes, the rows' width and the heights and
// scroll ranges of the details panel's inner boxes. Window pixels; divisions truncate toward zero.
#pragma once

namespace brindle::menu_layout {

inline constexpr int boxTop = 42;    // both boxes, and the list's x
inline constexpr int rowPitch = 92;  // rows 80 high, 12 apart
inline constexpr int firstRowY = 12; // and the rows' x inside the list
inline constexpr int rowInset = 34;  // a row is this much narrower than the list
inline constexpr int descriptionMaxHeight = 600;
inline constexpr int lineBoxMaxHeight = 500;

struct Boxes {
    int width;    // both boxes
    int height;   // both boxes
    int detailsX; // the details panel's offsetX
};

// For a window of width x height; the boxes never drop below 1 x 1.
[[nodiscard]] Boxes boxes(int width, int height);

// The list's scroll range with n rows in a box of the given height.
[[nodiscard]] int listMaxScroll(int rows, int boxHeight);

// A scroll offset brought back into a range that shrank (scrolls are 0 or negative).
[[nodiscard]] int clampScroll(int scroll, int maxScroll);

[[nodiscard]] int rowWidth(int boxWidth);

// The description box, given the panel's width, the box's offsetX and the wrapped text's height.
struct DescriptionBox {
    int textMaxWidth;
    int width;
    int height;
    int maxScroll;
};
[[nodiscard]] DescriptionBox descriptionBox(int panelWidth, int boxX, int textHeight);
// Its text's wrap width alone: the height it is measured with depends on it.
[[nodiscard]] int descriptionTextWidth(int panelWidth, int boxX);

// A box of lines (dependencies, load errors) whose last line sits at lastLineY.
struct LineBox {
    int height;
    int maxScroll;
};
[[nodiscard]] LineBox lineBox(int lastLineY);

// An inner box's width in the panel.
[[nodiscard]] int innerWidth(int panelWidth, int boxX);

// The panel's own scroll range, from the bottom of its last box.
[[nodiscard]] int panelMaxScroll(int errorBoxY, int errorBoxHeight, int panelHeight);

} // namespace brindle::menu_layout
