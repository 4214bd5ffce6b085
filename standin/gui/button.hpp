// A push button: a filled rectangle with its label centred; a click calls callback(user).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/gui/element.hpp"

namespace gui {

class Button : public Element {
  public:
    Button() = default;
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;
    ~Button();

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override;
    bool inputSlot12(const Window* w, int gamepadButton, int action) override;
    void select() override { selected = true; }
    void deselect() override { selected = false; }

    std::string text;
    bool flag1 = true;
    bool flag2 = false; // armed: the left button went down inside and is still held
    bool selected = false;
    bool flag3 = false;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    std::int32_t width = 100;
    std::int32_t height = 50;
    bool flag4 = false;
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    void* user = nullptr;
    void (*callback)(void* user) = nullptr;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(Button, text) == 8);
static_assert(offsetof(Button, flag1) == 40);
static_assert(offsetof(Button, flag2) == 41);
static_assert(offsetof(Button, selected) == 42);
static_assert(offsetof(Button, flag3) == 43);
static_assert(offsetof(Button, offsetX) == 44);
static_assert(offsetof(Button, offsetY) == 48);
static_assert(offsetof(Button, alignX) == 52);
static_assert(offsetof(Button, alignY) == 56);
static_assert(offsetof(Button, width) == 60);
static_assert(offsetof(Button, height) == 64);
static_assert(offsetof(Button, flag4) == 68);
static_assert(offsetof(Button, flag7) == 71);
static_assert(offsetof(Button, user) == 72);
static_assert(offsetof(Button, callback) == 80);
#include "standin/offset_checks.hpp"
static_assert(sizeof(Button) == 88);

// The button's destructor body: disarms it and drops its callback; the text is released after it.
void buttonDestroy(Button* self);                 // 0x2C770
void buttonRender(Button* self, const Window* w); // 0x86AE0
// Left press inside arms the button (true); the release inside calls the callback once (true).
bool buttonMouseButtonInput(Button* self, const Window* w, int button, int action, int mods); // 0x871F0
// Enter, keypad Enter or Space pressed while selected calls the callback.
bool buttonKeyInput(Button* self, const Window* w, int key, int scancode, int action, int mods); // 0x87270
// Gamepad A pressed while selected calls the callback.
bool buttonInputSlot12(Button* self, const Window* w, int gamepadButton, int action); // 0x872D0
void buttonGetPos(Button* self, const Window* w, int* x, int* y);                     // 0x87300
void buttonGetSize(Button* self, const Window* w, int* width, int* height);           // 0x873C0

} // namespace gui
