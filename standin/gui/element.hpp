// The game's widget base: a table of sixteen slots and no data. No virtual destructor: every element
// is destroyed through its own class by whoever made it.
#pragma once

namespace gui {

class Window;

enum HorizontalAlign : int { alignLeft = 0, alignRight = 1, alignCentre = 2 };
enum VerticalAlign : int { alignTop = 0, alignBottom = 1 };

class Element {
  public:
    virtual void render(const Window* w) = 0;                                            // 0
    virtual void setAlignX(int value) = 0;                                               // 1
    virtual void setAlignY(int value) = 0;                                               // 2
    virtual void setOffsetX(int value) = 0;                                              // 3
    virtual void setOffsetY(int value) = 0;                                              // 4
    virtual void getPos(const Window* w, int* x, int* y) = 0;                            // 5
    virtual void getSize(const Window* w, int* width, int* height) = 0;                  // 6
    virtual bool mouseInput(const Window* w, double x, double y);                        // 7
    virtual bool scrollInput(const Window* w, double dx, double dy);                     // 8
    virtual bool mouseButtonInput(const Window* w, int button, int action, int mods);    // 9
    virtual bool keyInput(const Window* w, int key, int scancode, int action, int mods); // 10
    // Character input (a Unicode code point); only text inputs take it.
    virtual bool inputSlot11(const Window* w, unsigned int codepoint); // 11
    // A gamepad button changed (GLFW gamepad codes and actions).
    virtual bool inputSlot12(const Window* w, int gamepadButton, int action); // 12
    virtual void select();                                                    // 13
    virtual void deselect();                                                  // 14
    virtual int getCursorType();                                              // 15

  protected:
    Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;
    ~Element() = default;
};
static_assert(sizeof(Element) == 8);

// The game's routines shared by element classes, `this` first.
bool elementInputSlot12(Element* self, const Window* w, int gamepadButton, int action); // 0x1E780, false
int elementGetCursorType(Element* self);                                                // 0x5AE60, the arrow

} // namespace gui
