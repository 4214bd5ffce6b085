// Mirror of the game's text: one or more lines drawn with the window's font in the text's style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/kwl/gui/element.hpp"

namespace kwl::gui {

class Text : public Element {
  public:
    Text() = default;
    Text(const Text&) = default;
    Text& operator=(const Text&) = default;
    ~Text() = default;

    void render(const Window* w) override;                           // 0
    void setAlignX(int value) override;                              // 1
    void setAlignY(int value) override;                              // 2
    void setOffsetX(int value) override;                             // 3
    void setOffsetY(int value) override;                             // 4
    void getPos(const Window* w, int* x, int* y) override;           // 5
    void getSize(const Window* w, int* width, int* height) override; // 6

    // The game's routines of the class.
    void setText(const std::string& value);
    // One line at (x, y) of w in the text's colour, size and style.
    void drawText(const Window* w, const std::string& line, int x, int y, bool flag);

    std::string text;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    float color[4] = {1, 1, 1, 1}; // red, green, blue, alpha
    std::int32_t size = 1;         // scale of the font's glyph cell
    std::int32_t maxWidth = 0;     // wrap width in pixels, 0 for none
    bool styleFlag1 = false;
    bool styleFlag2 = false;
};

#include "game/offset_checks.hpp"
static_assert(offsetof(Text, text) == 8);
static_assert(offsetof(Text, offsetX) == 40);
static_assert(offsetof(Text, offsetY) == 44);
static_assert(offsetof(Text, alignX) == 48);
static_assert(offsetof(Text, alignY) == 52);
static_assert(offsetof(Text, color) == 56);
static_assert(offsetof(Text, size) == 72);
static_assert(offsetof(Text, maxWidth) == 76);
static_assert(offsetof(Text, styleFlag1) == 80);
static_assert(offsetof(Text, styleFlag2) == 81);
#include "game/offset_checks.hpp"
static_assert(sizeof(Text) == 88);

} // namespace kwl::gui
