// A screen's widget root: the window its elements draw into (the game window) and their list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "standin/gui/elem_container.hpp"
#include "standin/gui/element.hpp"
#include "standin/gui/window.hpp"

struct GLFWwindow;
struct GLFWcursor;

namespace gui {

class Interface : public Window, public ElemContainer {
  public:
    // Makes the root's standard cursor; without GLFW initialised there is none.
    explicit Interface(GLFWwindow* window = nullptr);
    Interface(const Interface&) = delete;
    // Takes every field; the cursor passes over and the source keeps none. The target's earlier
    // cursor is not destroyed (a screen's first root may hold one it does not own).
    Interface& operator=(Interface&& source) noexcept;
    ~Interface();

    QuadMesh* getQuadMesh() const override;
    FontRenderer* getFontRenderer() const override;
    void* windowSlot2() const override;
    void getCursorPos(int* x, int* y) const override;
    void getSize(int* width, int* height) const override;
    void setViewport(const int rect[4], const int offset[2]) const override;

    void addElement(Element* e) override;
    bool removeElement(Element* e) override;
    bool selectElement(Element* e) override;
    void clear() override;
    bool empty() override;

    // Input handed to the elements (the game's routines below).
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

#include "standin/offset_checks.hpp"
static_assert(offsetof(Interface, elements) == 16);
static_assert(offsetof(Interface, selectedElemIndex) == 40);
static_assert(offsetof(Interface, flag1) == 44);
static_assert(offsetof(Interface, quadMesh) == 48);
static_assert(offsetof(Interface, font) == 56);
static_assert(offsetof(Interface, window) == 64);
static_assert(offsetof(Interface, viewportFn) == 72);
static_assert(offsetof(Interface, viewportUser) == 80);
static_assert(offsetof(Interface, viewportChanged) == 88);
static_assert(offsetof(Interface, flag5) == 89);
static_assert(offsetof(Interface, cursorType) == 92);
static_assert(offsetof(Interface, cursor) == 96);
#include "standin/offset_checks.hpp"
static_assert(sizeof(Interface) == 104);

// The game's routines of the root, `this` first. Input goes to the elements in list order with the
// root as their window.
// Each element's mouseInput until one answers true; its cursor type becomes the root's.
void interfaceMouseInput(Interface* self, double x, double y);    // 0x863E0
void interfaceScrollInput(Interface* self, double dx, double dy); // 0x864E0
// The first element that takes a press is selected (selectElement slot); a press nobody takes
// selects none. Releases go to the elements the same way and select nothing.
void interfaceMouseButtonInput(Interface* self, int button, int action, int mods); // 0x86580
// To the selected element.
void interfaceKeyInput(Interface* self, int key, int scancode, int action, int mods); // 0x86680
QuadMesh* interfaceGetQuadMesh(const Interface* self);                                // 0x86830
FontRenderer* interfaceGetFontRenderer(const Interface* self);                        // 0x86840
// The GLFW window.
void* interfaceWindowSlot2(const Interface* self); // 0x86850

} // namespace gui
