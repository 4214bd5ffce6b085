// Mirror of the game's push button; a click calls callback(user) from the game's routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/kwl/gui/element.hpp"

namespace kwl::gui {

// Lays a button out in memory as the game's compiled routines expect it, so that one object serves
// both sides. Calls through the virtual table land in the overrides, which either pass the object
// on to a game routine or write a field directly. Because the game reaches the fields by fixed
// offsets, their order, types and sizes must not change; the assertions after the class stop the
// build when one of them moves.
class Button : public Element {
  public:
    Button() = default;
    // Declaring the copies and the destructor suppresses the implicit moves, so std::move on a
    // button still copies it. The copy holds the same user pointer and callback as its source.
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;
    // Runs the game's destructor body on the button, then releases the text.
    ~Button();

    // A function's slot follows from where Element declares it, not from the order here. Slots 7,
    // 8 and 11 are not overridden, so Element's own versions stay in the table.
    void render(const Window* w) override;                                                // 0
    void setAlignX(int value) override;                                                   // 1
    void setAlignY(int value) override;                                                   // 2
    void setOffsetX(int value) override;                                                  // 3
    void setOffsetY(int value) override;                                                  // 4
    void getPos(const Window* w, int* x, int* y) override;                                // 5
    void getSize(const Window* w, int* width, int* height) override;                      // 6
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;    // 9
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override; // 10
    bool inputSlot12(SlotArg a, SlotArg b, SlotArg c) override;                           // 12
    void select() override;                                                               // 13
    void deselect() override;                                                             // 14

    std::string text;
    bool flag1 = true;
    bool flag2 = false;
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
    // The callback is a plain function pointer and cannot carry captured state, so whatever it
    // needs comes through this pointer and must live as long as clicks can arrive.
    void* user = nullptr;
    void (*callback)(void* user) = nullptr;
};

#include "game/offset_checks.hpp"
// The table pointer fills the first 8 bytes and the text the next 32, which puts flag1 at 40; the
// four one-byte flags then bring offsetX to 44 without padding.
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
static_assert(offsetof(Button, flag5) == 69);
static_assert(offsetof(Button, flag6) == 70);
static_assert(offsetof(Button, flag7) == 71);
static_assert(offsetof(Button, user) == 72);
static_assert(offsetof(Button, callback) == 80);
#include "game/offset_checks.hpp"
// The callback starts at 80 and takes 8 bytes, so the object ends at 88 with no padding behind it.
static_assert(sizeof(Button) == 88);

} // namespace kwl::gui
