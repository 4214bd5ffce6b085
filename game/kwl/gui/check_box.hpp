// Mirror of the game's check box; a click toggles it and calls callback(user, checked) from the
// game's routines. Not a kind of button, though it shares the leading fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/kwl/gui/element.hpp"

namespace kwl::gui {

// Gives a check box the memory layout that the game's routines work on, with overrides that reach
// those routines through the virtual table or store a field themselves. Up to alignY the fields
// lie where the button has them; from there on the two layouts part, so neither type may be cast
// to the other. The assertions after the class hold the offsets in place, and a field added,
// removed or reordered breaks the build.
class CheckBox : public Element {
  public:
    CheckBox() = default;
    CheckBox(const CheckBox&) = default;
    CheckBox& operator=(const CheckBox&) = default;
    // Unlike the button's, this destructor calls no game routine; it only releases the text.
    ~CheckBox() = default;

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
    // Follows alignY directly, at 60, where a button keeps its width.
    bool flag4 = false;
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    void* user = nullptr;
    // Takes the new state as a second argument, so a function written for a button's callback does
    // not fit here.
    void (*callback)(void* user, bool checked) = nullptr;
    // Setting this from code is a plain store: it changes the state without running callback.
    bool checked = false;
};

#include "game/offset_checks.hpp"
static_assert(offsetof(CheckBox, text) == 8);
static_assert(offsetof(CheckBox, flag1) == 40);
static_assert(offsetof(CheckBox, flag2) == 41);
static_assert(offsetof(CheckBox, selected) == 42);
static_assert(offsetof(CheckBox, flag3) == 43);
static_assert(offsetof(CheckBox, offsetX) == 44);
static_assert(offsetof(CheckBox, offsetY) == 48);
static_assert(offsetof(CheckBox, alignX) == 52);
static_assert(offsetof(CheckBox, alignY) == 56);
// Without width and height the flags come 8 bytes earlier than in the button: alignY at 56 plus
// its 4 bytes gives 60, and user moves from 72 to 64.
static_assert(offsetof(CheckBox, flag4) == 60);
static_assert(offsetof(CheckBox, flag5) == 61);
static_assert(offsetof(CheckBox, flag6) == 62);
static_assert(offsetof(CheckBox, flag7) == 63);
static_assert(offsetof(CheckBox, user) == 64);
static_assert(offsetof(CheckBox, callback) == 72);
static_assert(offsetof(CheckBox, checked) == 80);
#include "game/offset_checks.hpp"
// The fields end at 81, and the 8-byte alignment of the pointers rounds that up to 88. This equals
// the button's size by coincidence of padding, so the size alone does not tell the two layouts
// apart.
static_assert(sizeof(CheckBox) == 88);

} // namespace kwl::gui
