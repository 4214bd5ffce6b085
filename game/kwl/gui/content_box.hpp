// Mirror of the game's scrolling box: an element of its parent window, a window for its own
// elements and their list. Content at (cx, cy) is drawn in the parent at
// (px + scrollX + cx, py + scrollY + cy), (px, py) being the box's place in the parent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/kwl/gui/elem_container.hpp"
#include "game/kwl/gui/element.hpp"
#include "game/kwl/gui/window.hpp"

namespace kwl::gui {

class ContentBox : public Element, public Window, public ElemContainer {
  public:
    ContentBox() = default;
    ContentBox(const ContentBox&) = default;
    // Every field but the table pointers; the target's earlier entries are dropped, not deleted.
    ContentBox& operator=(const ContentBox&) = default;
    ~ContentBox() = default;

    // Element
    void render(const Window* w) override;                                                // 0
    void setAlignX(int value) override;                                                   // 1
    void setAlignY(int value) override;                                                   // 2
    void setOffsetX(int value) override;                                                  // 3
    void setOffsetY(int value) override;                                                  // 4
    void getPos(const Window* w, int* x, int* y) override;                                // 5
    void getSize(const Window* w, int* width, int* height) override;                      // 6
    bool mouseInput(const Window* w, double x, double y) override;                        // 7
    bool scrollInput(const Window* w, double dx, double dy) override;                     // 8
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;    // 9
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override; // 10
    bool inputSlot12(SlotArg a, SlotArg b, SlotArg c) override;                           // 12
    void select() override;                                                               // 13
    void deselect() override;                                                             // 14

    // Window: renderers from the parent, cursor and viewport mapped through the box.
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

    Window* parent = nullptr;
    std::vector<Element*> elements;
    std::int32_t selectedElemIndex = -1;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;
    std::int32_t width = 100;
    std::int32_t height = 100;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    std::int32_t scrollX = 0;    // 0 or negative
    std::int32_t scrollY = 0;    // 0 or negative
    std::int32_t maxScrollX = 0; // negative: the bar is not dragged
    std::int32_t maxScrollY = 0;
    bool draggingScrollX = false; // set and cleared by the game's routines of the box
    bool draggingScrollY = false;
    bool flag5 = false;
    bool flag6 = false;
    std::int32_t dragOffset = 0;
    std::int32_t scrollStep = 20;
    mutable bool viewportChanged = false; // set by setViewport, never cleared here
    bool flag7 = false;
    bool flag8 = false;
    bool flag9 = false;
    std::int32_t cursorType = 0x36001; // GLFW_ARROW_CURSOR
};

#include "game/offset_checks.hpp"
static_assert(offsetof(ContentBox, parent) == 24);
static_assert(offsetof(ContentBox, elements) == 32);
static_assert(offsetof(ContentBox, selectedElemIndex) == 56);
static_assert(offsetof(ContentBox, flag1) == 60);
static_assert(offsetof(ContentBox, flag2) == 61);
static_assert(offsetof(ContentBox, flag3) == 62);
static_assert(offsetof(ContentBox, flag4) == 63);
static_assert(offsetof(ContentBox, width) == 64);
static_assert(offsetof(ContentBox, height) == 68);
static_assert(offsetof(ContentBox, offsetX) == 72);
static_assert(offsetof(ContentBox, offsetY) == 76);
static_assert(offsetof(ContentBox, alignX) == 80);
static_assert(offsetof(ContentBox, alignY) == 84);
static_assert(offsetof(ContentBox, scrollX) == 88);
static_assert(offsetof(ContentBox, scrollY) == 92);
static_assert(offsetof(ContentBox, maxScrollX) == 96);
static_assert(offsetof(ContentBox, maxScrollY) == 100);
static_assert(offsetof(ContentBox, draggingScrollX) == 104);
static_assert(offsetof(ContentBox, draggingScrollY) == 105);
static_assert(offsetof(ContentBox, flag5) == 106);
static_assert(offsetof(ContentBox, flag6) == 107);
static_assert(offsetof(ContentBox, dragOffset) == 108);
static_assert(offsetof(ContentBox, scrollStep) == 112);
static_assert(offsetof(ContentBox, viewportChanged) == 116);
static_assert(offsetof(ContentBox, flag7) == 117);
static_assert(offsetof(ContentBox, flag8) == 118);
static_assert(offsetof(ContentBox, flag9) == 119);
static_assert(offsetof(ContentBox, cursorType) == 120);
#include "game/offset_checks.hpp"
static_assert(sizeof(ContentBox) == 128);

} // namespace kwl::gui
