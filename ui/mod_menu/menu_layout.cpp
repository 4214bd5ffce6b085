/*
 * Stateless integer arithmetic. The inner boxes take their content's height up to a cap, and what
 * exceeds the cap becomes a scroll range that is never negative.
 */
#include "ui/mod_menu/menu_layout.hpp"

#include <algorithm>

namespace brindle::menu_layout {

Boxes boxes(int width, int height) {
    // 52 is the 42 margin plus half of a 20 gap: at width 1280 the list spans 42 to 630 and the
    // panel 650 to 1238.
    const int boxWidth = std::max(width / 2 - 52, 1);
    return {boxWidth, std::max(height - 84, 1), width - boxWidth - 42};
}

int listMaxScroll(int rows, int boxHeight) {
    return std::max(rows * rowPitch - boxHeight + 12, 0);
}

int clampScroll(int scroll, int maxScroll) {
    // Limits only the lower end; a positive scroll passes through unchanged.
    return scroll < -maxScroll ? -maxScroll : scroll;
}

int rowWidth(int boxWidth) {
    return boxWidth - rowInset;
}

int descriptionTextWidth(int panelWidth, int boxX) {
    return std::max(panelWidth - 2 * boxX - 20, 1);
}

DescriptionBox descriptionBox(int panelWidth, int boxX, int textHeight) {
    const int height = std::max(std::min(textHeight + 5, descriptionMaxHeight), 1);
    // Text 700 high gives height 600 and a scroll range of 105.
    return {descriptionTextWidth(panelWidth, boxX), innerWidth(panelWidth, boxX), height,
            std::max(textHeight - height + 5, 0)};
}

LineBox lineBox(int lastLineY) {
    const int height = std::max(std::min(lastLineY + 16, lineBoxMaxHeight), 1);
    return {height, std::max(lastLineY - height + 16, 0)};
}

int innerWidth(int panelWidth, int boxX) {
    return std::max(panelWidth - 2 * boxX, 1);
}

int panelMaxScroll(int errorBoxY, int errorBoxHeight, int panelHeight) {
    return std::max(errorBoxY + errorBoxHeight + 20 - panelHeight, 0);
}

} // namespace brindle::menu_layout
