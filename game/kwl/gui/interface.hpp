// Mirror of a screen's widget root: the window its elements draw into (the game window) and their
// list. It owns its cursor and the list's storage, never the listed elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/kwl/gui/elem_container.hpp"
#include "game/kwl/gui/element.hpp"
#include "game/kwl/gui/window.hpp"

struct GLFWwindow;
struct GLFWcursor;

namespace kwl::gui {

class Interface : public Window, public ElemContainer {
  public:
    // The root of window, with a standard cursor of cursorType; without GLFW initialised (or when
    // the system refuses one) it holds none.
    explicit Interface(GLFWwindow* window);
    Interface(const Interface&) = delete;
    // Takes every field of a freshly built root; its cursor passes over and the source keeps none.
    // The target's earlier cursor is not destroyed: a screen's first root may hold the game's.
    Interface& operator=(Interface&& source) noexcept;
    ~Interface();

    // Window
    QuadMesh* getQuadMesh() const override;                                  // 0
    FontRenderer* getFontRenderer() const override;                          // 1
    void* windowSlot2(SlotArg a, SlotArg b, SlotArg c) const override;       // 2
    void getCursorPos(int* x, int* y) const override;                        // 3
    void getSize(int* width, int* height) const override;                    // 4
    void setViewport(const int rect[4], const int offset[2]) const override; // 5

    // ElemContainer
    void addElement(Element* e) override;    // 0
    bool removeElement(Element* e) override; // 1
    bool selectElement(Element* e) override; // 2
    void clear() override;                   // 3
    bool empty() override;                   // 4

    // The game's routines that hand one input event to the elements.
    void mouseInput(double x, double y);
    void scrollInput(double dx, double dy);
    void mouseButtonInput(int button, int action, int mods);
    void keyInput(int key, int scancode, int action, int mods);

    std::vector<Element*> elements;
    std::int32_t selectedElemIndex = -1;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    QuadMesh* quadMesh = nullptr;
    FontRenderer* font = nullptr;
    GLFWwindow* window = nullptr;
    void (*viewportFn)(void* user, const int rect[4], const int offset[2]) = nullptr;
    void* viewportUser = nullptr;
    mutable bool viewportChanged = false; // set by setViewport; the owning screen clears it
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    std::int32_t cursorType = 0x36001; // GLFW_ARROW_CURSOR
    GLFWcursor* cursor = nullptr;
};

#include "game/offset_checks.hpp"
static_assert(offsetof(Interface, elements) == 16);
static_assert(offsetof(Interface, selectedElemIndex) == 40);
static_assert(offsetof(Interface, flag1) == 44);
static_assert(offsetof(Interface, flag2) == 45);
static_assert(offsetof(Interface, flag3) == 46);
static_assert(offsetof(Interface, flag4) == 47);
static_assert(offsetof(Interface, quadMesh) == 48);
static_assert(offsetof(Interface, font) == 56);
static_assert(offsetof(Interface, window) == 64);
static_assert(offsetof(Interface, viewportFn) == 72);
static_assert(offsetof(Interface, viewportUser) == 80);
static_assert(offsetof(Interface, viewportChanged) == 88);
static_assert(offsetof(Interface, flag5) == 89);
static_assert(offsetof(Interface, flag6) == 90);
static_assert(offsetof(Interface, flag7) == 91);
static_assert(offsetof(Interface, cursorType) == 92);
static_assert(offsetof(Interface, cursor) == 96);
#include "game/offset_checks.hpp"
static_assert(sizeof(Interface) == 104);

} // namespace kwl::gui
