// A text of one or more lines ('\n' breaks), drawn with the window's font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/gui/element.hpp"

namespace gui {

class Text : public Element {
  public:
    Text() = default;

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;

    void setText(const std::string& value);
    void drawText(const Window* w, const std::string& line, int x, int y, bool shadow);

    std::string text;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    float color[4] = {1, 1, 1, 1};
    std::int32_t size = 1;     // scale of the glyph cell
    std::int32_t maxWidth = 0; // wrap width of wrapping texts, 0 for none
    bool styleFlag1 = false;   // drop shadow under every line
    bool styleFlag2 = false;   // bold: every glyph drawn twice, one pixel apart
};

#include "standin/offset_checks.hpp"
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
#include "standin/offset_checks.hpp"
static_assert(sizeof(Text) == 88);

// The game's routines of the class, `this` first.
void textRender(Text* self, const Window* w);                           // 0x8BCC0
void textGetPos(Text* self, const Window* w, int* x, int* y);           // 0x8C0E0
void textGetSize(Text* self, const Window* w, int* width, int* height); // 0x8C1C0
void textSetText(Text* self, const std::string& value);                 // 0x8C420
// One line at (x, y) in the text's colour, size and style; shadow adds a drop shadow one pixel
// (times the size) down and right, under the line.
void textDrawText(Text* self, const Window* w, const std::string& line, int x, int y, bool shadow); // 0x8C5C0

} // namespace gui
