// Mirror of the game's widget base: sixteen slots in the game's order and no data but the table
// pointer. No virtual destructor: an element is destroyed through its own class by whoever made it.
#pragma once

#include <cstdint>

namespace kwl::gui {

class Window;

// From which edge of the window an element's offsets count. Stored as a plain int32: a value outside
// the list is kept and handed to the game as it is.
enum HorizontalAlign : std::int32_t { alignLeft = 0, alignRight = 1, alignCentre = 2 };
enum VerticalAlign : std::int32_t { alignTop = 0, alignBottom = 1 };

// An argument of a slot whose argument list only the game knows (slots 11 and 12, and slot 2 of a
// window). The declaration is Brindle's alone: the forwards of such slots are jumps into the game
// (open_slots.cpp), so whatever the game's caller passed, in any register or on the stack, reaches
// the game's routine untouched.
using SlotArg = std::uintptr_t;

class Element {
  public:
    virtual void render(const Window* w) = 0;                                            // 0
    virtual void setAlignX(int value) = 0;                                               // 1
    virtual void setAlignY(int value) = 0;                                               // 2
    virtual void setOffsetX(int value) = 0;                                              // 3
    virtual void setOffsetY(int value) = 0;                                              // 4
    virtual void getPos(const Window* w, int* x, int* y) = 0;                            // 5
    virtual void getSize(const Window* w, int* width, int* height) = 0;                  // 6
    virtual bool mouseInput(const Window* w, double x, double y);                        // 7, false
    virtual bool scrollInput(const Window* w, double dx, double dy);                     // 8, false
    virtual bool mouseButtonInput(const Window* w, int button, int action, int mods);    // 9, false
    virtual bool keyInput(const Window* w, int key, int scancode, int action, int mods); // 10, false
    virtual bool inputSlot11(SlotArg a, SlotArg b, SlotArg c);                           // 11, false
    virtual bool inputSlot12(SlotArg a, SlotArg b, SlotArg c);                           // 12, false
    virtual void select();                                                               // 13, nothing
    virtual void deselect();                                                             // 14, nothing
    virtual int getCursorType();                                                         // 15, the game's

  protected:
    Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
    ~Element() = default;
};
static_assert(sizeof(Element) == 8);

} // namespace kwl::gui
