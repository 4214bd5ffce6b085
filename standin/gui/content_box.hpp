// A scrolling box: an element of its parent window, a window for its own elements and their list.
// Content at (cx, cy) is drawn in the parent at (px + scrollX + cx, py + scrollY + cy).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "standin/gui/elem_container.hpp"
#include "standin/gui/element.hpp"
#include "standin/gui/window.hpp"

namespace gui {

class ContentBox : public Element, public Window, public ElemContainer {
  public:
    ContentBox() = default;
    ContentBox(const ContentBox&) = default;
    ContentBox& operator=(const ContentBox&) = default;
    ~ContentBox() = default;

    // Element
    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;
    // Drags a held scroll bar, or offers the move to the elements.
    bool mouseInput(const Window* w, double x, double y) override;
    bool scrollInput(const Window* w, double dx, double dy) override;
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override;
    void select() override;
    void deselect() override;

    // Window: renderers and window from the parent, cursor and viewport mapped through the box.
    QuadMesh* getQuadMesh() const override;
    FontRenderer* getFontRenderer() const override;
    void* windowSlot2() const override;
    void getCursorPos(int* x, int* y) const override;
    void getSize(int* width, int* height) const override;
    void setViewport(const int rect[4], const int offset[2]) const override;

    // ElemContainer
    void addElement(Element* e) override;
    bool removeElement(Element* e) override;
    bool selectElement(Element* e) override;
    void clear() override;
    bool empty() override;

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
    std::int32_t scrollX = 0; // 0 or negative
    std::int32_t scrollY = 0;
    std::int32_t maxScrollX = 0; // negative: no dragging
    std::int32_t maxScrollY = 0;
    bool draggingScrollX = false;
    bool draggingScrollY = false;
    bool flag5 = false;
    bool flag6 = false;
    std::int32_t dragOffset = 0; // frame position along the held bar minus the bar's place on its track
    std::int32_t scrollStep = 20;
    mutable bool viewportChanged = false;
    bool flag7 = false;
    bool flag8 = false;
    bool flag9 = false;
    std::int32_t cursorType = 0x36001; // GLFW_ARROW_CURSOR
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(ContentBox, parent) == 24);
static_assert(offsetof(ContentBox, elements) == 32);
static_assert(offsetof(ContentBox, selectedElemIndex) == 56);
static_assert(offsetof(ContentBox, flag1) == 60);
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
static_assert(offsetof(ContentBox, dragOffset) == 108);
static_assert(offsetof(ContentBox, scrollStep) == 112);
static_assert(offsetof(ContentBox, viewportChanged) == 116);
static_assert(offsetof(ContentBox, flag7) == 117);
static_assert(offsetof(ContentBox, cursorType) == 120);
#include "standin/offset_checks.hpp"
static_assert(sizeof(ContentBox) == 128);

// Scroll bar geometry along one axis, in the box's frame (shared by drawing, pressing and dragging).
struct ScrollBar {
    int track = 0;    // T: height - 18 when the other range is not 0, else height - 2
    float length = 0; // B = T * extent / (range + extent)
    int travel = 0;   // F = T - B, truncated
    int place = 0;    // the bar's start on its track: F * (-scroll / range)
};
ScrollBar scrollBar(int extent, int range, int otherRange, int scroll);
// The drag: the new scroll for a cursor at `along` (frame pixels) with the given dragOffset.
int dragScroll(const ScrollBar& bar, int along, int dragOffset, int range);

// The game's routines of the box, `this` first; its elements get the box as their window.
void contentBoxGetPos(ContentBox* self, const Window* w, int* x, int* y); // 0x8A3F0
// The elements in view clipped to the box through the box's own setViewport, then the scroll bars.
void contentBoxRender(ContentBox* self, const Window* w); // 0x8A5F0
// The cursor inside: the elements first, else scrollY += dy * scrollStep (dx likewise), clamped.
bool contentBoxScrollInput(ContentBox* self, const Window* w, double dx, double dy); // 0x8B440
// A left press on a bar starts its drag, a release ends it; other events go to the elements, the
// first to take a press is selected.
bool contentBoxMouseButtonInput(ContentBox* self, const Window* w, int button, int action,
                                int mods); // 0x8B5B0
bool contentBoxKeyInput(ContentBox* self, const Window* w, int key, int scancode, int action,
                        int mods);       // 0x8B8C0
void contentBoxSelect(ContentBox* self); // 0x8BA80
// The box's own selection is dropped with it.
void contentBoxDeselect(ContentBox* self); // 0x8BAB0

} // namespace gui
