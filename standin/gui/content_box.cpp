#include "standin/gui/content_box.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <GLFW/glfw3.h>

#include "standin/gui/hover.hpp"
#include "standin/gui/placement.hpp"

namespace gui {
namespace {

constexpr int barThickness = 16; // bars sit one pixel inside the box's edge
constexpr float trackColour[4] = {0.12f, 0.12f, 0.17f, 0.85f};
constexpr float barColour[4] = {0.55f, 0.57f, 0.68f, 1.0f};
constexpr float heldColour[4] = {0.80f, 0.82f, 0.92f, 1.0f};

const Window* asWindow(const ContentBox* box) {
    return box;
}

// Single precision truncated toward zero; what is not finite or not an int32 is the smallest int32.
int truncated(float v) {
    // The checks come first because casting a float outside int's range is undefined. 2147483648
    // is the first value too large, whereas -2147483648 itself still fits.
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<int>(v);
}

// The cursor in the box's frame (the box's top left is 0, 0), from the window it sits in.
void frameCursor(ContentBox* self, const Window* w, int* x, int* y) {
    int px = 0;
    int py = 0;
    self->getPos(w, &px, &py);
    w->getCursorPos(x, y);
    *x -= px;
    *y -= py;
}

// The wheel's move of delta steps, whole pixels toward zero, kept within the range. Summed in double,
// where no step overflows; a step that is no number moves nothing.
int wheelScroll(int scroll, double delta, int step, int range) {
    double moved = std::trunc(delta * step);
    if (std::isnan(moved)) {
        moved = 0;
    }
    return static_cast<int>(std::clamp(scroll + moved, -static_cast<double>(std::max(range, 0)), 0.0));
}

// In 64 bits the clip's figures cannot overflow; what no int holds ends at the nearest int.
int saturated(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whether any part of the element can show through the box: its rectangle, widened by a margin for what
// it draws around itself (a frame, a shadow), meets the part of the content in view.
bool inView(const ContentBox* self, Element* e, const Window* box) {
    constexpr long long margin = 16;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    e->getPos(box, &x, &y);
    e->getSize(box, &width, &height);
    const long long left = -static_cast<long long>(self->scrollX);
    const long long top = -static_cast<long long>(self->scrollY);
    // With scrollX -50 and width 200 the view spans 50 to 250: an element at x = 260 still counts,
    // since 244 < 250, and one at 266 does not.
    return x - margin < left + self->width && x + static_cast<long long>(width) + margin > left &&
           y - margin < top + self->height && y + static_cast<long long>(height) + margin > top;
}

} // namespace

ScrollBar scrollBar(int extent, int range, int otherRange, int scroll) {
    ScrollBar bar;
    bar.track = otherRange != 0 ? extent - 18 : extent - 2;
    bar.length = static_cast<float>(bar.track) *
                 (static_cast<float>(extent) / (static_cast<float>(range) + static_cast<float>(extent)));
    // Extent and range both 0 make the length no number: the travel counts as the smallest int32.
    bar.travel = truncated(static_cast<float>(bar.track) - bar.length);
    if (range > 0) {
        bar.place = truncated(static_cast<float>(bar.travel) *
                              (-static_cast<float>(scroll) / static_cast<float>(range)));
    }
    return bar;
}

int dragScroll(const ScrollBar& bar, int along, int dragOffset, int range) {
    const auto moved = static_cast<float>(static_cast<long long>(along) - dragOffset);
    const int s = truncated(moved / static_cast<float>(bar.travel) * static_cast<float>(-range));
    return s > 0 ? 0 : std::max(s, -range);
}

// Element
void ContentBox::render(const Window* w) {
    contentBoxRender(this, w);
}
void ContentBox::getPos(const Window* w, int* x, int* y) {
    contentBoxGetPos(this, w, x, y);
}
void ContentBox::getSize(const Window*, int* w, int* h) {
    *w = width;
    *h = height;
}
bool ContentBox::scrollInput(const Window* w, double dx, double dy) {
    return contentBoxScrollInput(this, w, dx, dy);
}
bool ContentBox::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return contentBoxMouseButtonInput(this, w, button, action, mods);
}
bool ContentBox::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return contentBoxKeyInput(this, w, key, scancode, action, mods);
}
void ContentBox::select() {
    contentBoxSelect(this);
}
void ContentBox::deselect() {
    contentBoxDeselect(this);
}

// The cursor position along a held bar is taken in the box's frame, not in content coordinates:
// those move with the scroll the drag itself changes.
bool ContentBox::mouseInput(const Window*, double x, double y) {
    int cx = 0;
    int cy = 0;
    asWindow(this)->getCursorPos(&cx, &cy);
    if (draggingScrollX && maxScrollX >= 0) {
        // Adding scrollX undoes the scroll that getCursorPos took off. The bar's travel does not
        // depend on the scroll passed in, so the drag does not feed on its own result.
        scrollX = dragScroll(scrollBar(width, maxScrollX, maxScrollY, scrollX), cx + scrollX, dragOffset,
                             maxScrollX);
        return false;
    }
    if (draggingScrollY && maxScrollY >= 0) {
        scrollY = dragScroll(scrollBar(height, maxScrollY, maxScrollX, scrollY), cy + scrollY, dragOffset,
                             maxScrollY);
        return false;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i];
        if (e->mouseInput(this, x, y)) {
            cursorType = e->getCursorType();
            return true;
        }
    }
    return false;
}

// Window
QuadMesh* ContentBox::getQuadMesh() const {
    return parent->getQuadMesh();
}
FontRenderer* ContentBox::getFontRenderer() const {
    return parent->getFontRenderer();
}
void* ContentBox::windowSlot2() const {
    return parent->windowSlot2();
}

void ContentBox::getCursorPos(int* x, int* y) const {
    int px = 0;
    int py = 0;
    const_cast<ContentBox*>(this)->getPos(parent, &px, &py);
    // With the box at y = 40, scrollY -150 and the parent's cursor at 100, the content cursor is
    // 100 - (40 - 150) = 210. In nested boxes each level takes off its own position and scroll.
    parent->getCursorPos(x, y);
    *x -= px + scrollX;
    *y -= py + scrollY;
}

void ContentBox::getSize(int* w, int* h) const {
    *w = width;
    *h = height;
}

void ContentBox::setViewport(const int rect[4], const int offset[2]) const {
    int px = 0;
    int py = 0;
    const_cast<ContentBox*>(this)->getPos(parent, &px, &py);
    const long long x = static_cast<long long>(rect[0]) + scrollX;
    const long long y = static_cast<long long>(rect[1]) + scrollY;
    const long long left = std::max<long long>(std::min<long long>(x, width), 0);
    const long long right = std::max<long long>(std::min<long long>(x + rect[2], width), 0);
    const long long top = std::max<long long>(std::min<long long>(y, height), 0);
    const long long bottom = std::max<long long>(std::min<long long>(y + rect[3], height), 0);
    const int clipped[4] = {saturated(px + left), saturated(py + top), saturated(right - left),
                            saturated(bottom - top)};
    const int shifted[2] = {saturated(offset[0] + x - left), saturated(offset[1] + y - top)};
    parent->setViewport(clipped, shifted);
    viewportChanged = true;
}

// ElemContainer
void ContentBox::addElement(Element* e) {
    elementList::add(elements, e);
}
bool ContentBox::removeElement(Element* e) {
    return elementList::remove(elements, e);
}
bool ContentBox::selectElement(Element* e) {
    return elementList::select(elements, selectedElemIndex, e);
}
void ContentBox::clear() {
    elementList::clear(elements, selectedElemIndex);
}
bool ContentBox::empty() {
    return elements.empty();
}

void contentBoxGetPos(ContentBox* self, const Window* w, int* x, int* y) {
    placeElement(self, w, x, y);
}

void contentBoxRender(ContentBox* self, const Window*) {
    const Window* box = asWindow(self);
    // Stands for no limit, yet is small enough for setViewport to add the scroll without overflow.
    constexpr int everything[4] = {0, 0, 1 << 29, 1 << 29};
    constexpr int none[2] = {0, 0};
    // The cursor in the content once for every widget's hover test.
    std::optional<HoverScope> hover;
    if (self->parent != nullptr) {
        int px = 0;
        int py = 0;
        int cx = 0;
        int cy = 0;
        self->getPos(self->parent, &px, &py);
        hoverCursor(self->parent, &cx, &cy);
        hover.emplace(box, cx - (px + self->scrollX), cy - (py + self->scrollY));
    }
    // The clip is set once and again only after an element that clipped its own drawing (a box
    // inside); elements out of view are neither clipped nor drawn.
    const bool changedBefore = self->viewportChanged;
    bool clipped = false;
    bool clipSet = false;
    for (std::size_t i = 0; i < self->elements.size(); ++i) {
        Element* e = self->elements[i];
        if (!inView(self, e, box)) {
            continue;
        }
        if (!clipSet) {
            box->setViewport(everything, none);
            clipSet = true;
            clipped = true;
        }
        // Cleared so that a true afterwards can only come from this element's render.
        self->viewportChanged = false;
        e->render(box);
        if (self->viewportChanged) {
            clipSet = false;
        }
    }
    self->viewportChanged = changedBefore || clipped;
    if (self->maxScrollX <= 0 && self->maxScrollY <= 0) {
        return;
    }
    // The bars in the box's frame.
    const int frame[4] = {-self->scrollX, -self->scrollY, self->width, self->height};
    // The rectangle starts at minus the scroll, which setViewport brings back to 0, so the bars
    // stay put while the content moves. Drawn last, they lie over it.
    box->setViewport(frame, none);
    if (self->maxScrollY > 0) {
        const ScrollBar bar = scrollBar(self->height, self->maxScrollY, self->maxScrollX, self->scrollY);
        const int x = self->width - barThickness - 1;
        fillRect(box, x, 1, barThickness, bar.track, trackColour);
        fillRect(box, x, 1 + bar.place, barThickness, static_cast<int>(bar.length),
                 self->draggingScrollY ? heldColour : barColour);
    }
    if (self->maxScrollX > 0) {
        const ScrollBar bar = scrollBar(self->width, self->maxScrollX, self->maxScrollY, self->scrollX);
        const int y = self->height - barThickness - 1;
        fillRect(box, 1, y, bar.track, barThickness, trackColour);
        fillRect(box, 1 + bar.place, y, static_cast<int>(bar.length), barThickness,
                 self->draggingScrollX ? heldColour : barColour);
    }
}

bool contentBoxScrollInput(ContentBox* self, const Window* w, double dx, double dy) {
    int x = 0;
    int y = 0;
    frameCursor(self, w, &x, &y);
    if (!contains(x, y, 0, 0, self->width, self->height)) {
        return false;
    }
    for (std::size_t i = 0; i < self->elements.size(); ++i) {
        if (self->elements[i]->scrollInput(asWindow(self), dx, dy)) {
            return true;
        }
    }
    bool handled = false;
    if (dy != 0 && self->maxScrollY > 0) {
        self->scrollY = wheelScroll(self->scrollY, dy, self->scrollStep, self->maxScrollY);
        handled = true;
    }
    if (dx != 0 && self->maxScrollX > 0) {
        self->scrollX = wheelScroll(self->scrollX, dx, self->scrollStep, self->maxScrollX);
        handled = true;
    }
    return handled;
}

bool contentBoxMouseButtonInput(ContentBox* self, const Window* w, int button, int action, int mods) {
    const bool left = button == GLFW_MOUSE_BUTTON_LEFT;
    // Checked before the position, since a drag may end with the cursor outside the box. The
    // elements do not see this release.
    if (left && action == GLFW_RELEASE && (self->draggingScrollX || self->draggingScrollY)) {
        self->draggingScrollX = false;
        self->draggingScrollY = false;
        return true;
    }
    int x = 0;
    int y = 0;
    frameCursor(self, w, &x, &y);
    const bool inside = contains(x, y, 0, 0, self->width, self->height);
    // Only presses are refused outside. A release goes on to the elements, so that one armed by an
    // earlier press can still learn of it.
    if (action == GLFW_PRESS && !inside) {
        return false;
    }
    if (left && action == GLFW_PRESS) {
        // The bars are tested before the elements because they are drawn over them. Only the bar
        // itself can be grabbed; a press on the bare track goes on to the elements.
        if (self->maxScrollY > 0) {
            const ScrollBar bar = scrollBar(self->height, self->maxScrollY, self->maxScrollX, self->scrollY);
            if (contains(x, y, self->width - barThickness - 1, 1 + bar.place, barThickness,
                         static_cast<int>(bar.length))) {
                self->draggingScrollY = true;
                // Keeps the bar from jumping to the cursor. Pressed at y = 70 with place 59 this
                // is 11, and a move to y = 80 then asks for place 69.
                self->dragOffset = y - bar.place;
                return true;
            }
        }
        if (self->maxScrollX > 0) {
            const ScrollBar bar = scrollBar(self->width, self->maxScrollX, self->maxScrollY, self->scrollX);
            if (contains(x, y, 1 + bar.place, self->height - barThickness - 1, static_cast<int>(bar.length),
                         barThickness)) {
                self->draggingScrollX = true;
                self->dragOffset = x - bar.place;
                return true;
            }
        }
    }
    // A press inside the box is the box's even when no element takes it.
    return elementList::offerButton(self->elements, *self, asWindow(self), button, action, mods) ||
           action == GLFW_PRESS;
}

bool contentBoxKeyInput(ContentBox* self, const Window*, int key, int scancode, int action, int mods) {
    // Keys go to the selected element alone; with none selected the box reports them as not
    // handled.
    Element* e = elementList::selected(self->elements, self->selectedElemIndex);
    return e != nullptr && e->keyInput(asWindow(self), key, scancode, action, mods);
}

// The box keeps the selection of its own elements while it is selected.
void contentBoxSelect(ContentBox*) {}

void contentBoxDeselect(ContentBox* self) {
    ElemContainer* list = self;
    // Drops the inner selection, so that keys do not reach an element through a box that is no
    // longer selected.
    list->selectElement(nullptr);
}

} // namespace gui
