// A one-line text field. A left press inside focuses it, one outside unfocuses it; while focused,
// characters (slot 11) are appended, Backspace removes the last one, Enter ends the editing. Every
// change calls callback(user, value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/gui/element.hpp"

namespace gui {

class TextInput : public Element {
  public:
    TextInput() = default;

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override;
    bool inputSlot11(const Window* w, unsigned int codepoint) override;
    void deselect() override { focused = false; }

    std::string value;
    bool focused = false;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    std::uint8_t reserved[68] = {}; // the game's own editing state; the stand-in keeps none
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    std::int32_t width = 200;
    std::int32_t height = 24;
    void* user = nullptr;
    void (*callback)(void* user, const std::string& value) = nullptr;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(TextInput, value) == 8);
static_assert(offsetof(TextInput, focused) == 40);
static_assert(offsetof(TextInput, offsetX) == 112);
static_assert(offsetof(TextInput, offsetY) == 116);
static_assert(offsetof(TextInput, alignX) == 120);
static_assert(offsetof(TextInput, alignY) == 124);
static_assert(offsetof(TextInput, width) == 128);
static_assert(offsetof(TextInput, height) == 132);
static_assert(offsetof(TextInput, user) == 136);
static_assert(offsetof(TextInput, callback) == 144);
#include "standin/offset_checks.hpp"
static_assert(sizeof(TextInput) == 152);

} // namespace gui
