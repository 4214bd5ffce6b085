// A check box: a square, ticked when checked, with its label to the right; a click toggles it and
// calls callback(user, checked).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/gui/element.hpp"

namespace gui {

// Keeps a check box's label, placement, selection and tick in fields whose byte positions are
// pinned by the assertions after the class. The alignment and offset setters and the select pair
// only store a value, while drawing, measuring and input are declared both as overrides and as
// free functions taking the box as self. Moving a pinned field stops the build.
class CheckBox : public Element {
  public:
    CheckBox() = default;

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    // Unlike a button, the box has no width or height field to read the size from.
    void getSize(const Window* w, int* width, int* height) override;
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override;
    void select() override { selected = true; }
    void deselect() override { selected = false; }

    std::string text;
    bool flag1 = true;
    bool flag2 = false; // armed, as a button's
    bool selected = false;
    bool flag3 = false;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    bool flag4 = false;
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    // Destroying the box does not free this; whoever sets it must keep its target alive while the
    // callback may use it.
    void* user = nullptr;
    void (*callback)(void* user, bool checked) = nullptr;
    bool checked = false;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(CheckBox, text) == 8);
static_assert(offsetof(CheckBox, flag1) == 40);
// flag2 needs no check of its own: between flag1 at 40 and this byte only 41 is left.
static_assert(offsetof(CheckBox, selected) == 42);
static_assert(offsetof(CheckBox, offsetX) == 44);
static_assert(offsetof(CheckBox, offsetY) == 48);
static_assert(offsetof(CheckBox, alignX) == 52);
static_assert(offsetof(CheckBox, alignY) == 56);
// Follows alignY directly, 56 + 4 = 60; a button's width and height push its flag4 to 68.
static_assert(offsetof(CheckBox, flag4) == 60);
static_assert(offsetof(CheckBox, flag7) == 63);
static_assert(offsetof(CheckBox, user) == 64);
static_assert(offsetof(CheckBox, callback) == 72);
static_assert(offsetof(CheckBox, checked) == 80);
#include "standin/offset_checks.hpp"
// checked ends at 81, and the pointers' 8-byte alignment rounds that up to 88, so a small field
// added in this padding would not trip the check.
static_assert(sizeof(CheckBox) == 88);

void checkBoxRender(CheckBox* self, const Window* w);                                             // 0x87460
bool checkBoxMouseButtonInput(CheckBox* self, const Window* w, int button, int action, int mods); // 0x87C00
bool checkBoxKeyInput(CheckBox* self, const Window* w, int key, int scancode, int action,
                      int mods);                                                // 0x87C90
void checkBoxGetPos(CheckBox* self, const Window* w, int* x, int* y);           // 0x87CE0
void checkBoxGetSize(CheckBox* self, const Window* w, int* width, int* height); // 0x87DC0

} // namespace gui
