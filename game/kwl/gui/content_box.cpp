#include "game/kwl/gui/content_box.hpp"

#include "game/kwl/gui/scroll_drag.hpp"
#include "game/kwl/routines.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace kwl::gui {

namespace game = brindle::routines::contentBox;

namespace {

int saturated(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// Element
void ContentBox::render(const Window* w) {
    game::render(this, w);
}
void ContentBox::setAlignX(int value) {
    alignX = value;
}
void ContentBox::setAlignY(int value) {
    alignY = value;
}
void ContentBox::setOffsetX(int value) {
    offsetX = value;
}
void ContentBox::setOffsetY(int value) {
    offsetY = value;
}
void ContentBox::getPos(const Window* w, int* x, int* y) {
    game::getPos(this, w, x, y);
}
void ContentBox::getSize(const Window*, int* w, int* h) {
    *w = width;
    *h = height;
}

// A held bar follows the cursor in the box's unscrolled frame: content coordinates move with the
// very scroll the drag sets, so measured in them each move would feed on the last and the bar
// would run away to the end.
bool ContentBox::mouseInput(const Window*, double x, double y) {
    int cx = 0;
    int cy = 0;
    getCursorPos(&cx, &cy);
    // A negative maximum disables dragging even while the flag is set. The horizontal bar is
    // tested first and returns, so one move never drags both bars, which share dragOffset.
    if (draggingScrollX && maxScrollX >= 0) {
        // Adding scrollX back undoes the scroll that getCursorPos took out. With the parent's
        // cursor at 150, the box at 100 and scrollX -30, cx is 80 and the sum is 50, the distance
        // from the box's left edge.
        scrollX = dragScroll(width, maxScrollX, maxScrollY, cx + scrollX, dragOffset);
        return false;
    }
    if (draggingScrollY && maxScrollY >= 0) {
        scrollY = dragScroll(height, maxScrollY, maxScrollX, cy + scrollY, dragOffset);
        return false;
    }
    // The first element in list order to accept the move ends the search and lends the box its
    // cursor shape. If none accepts, cursorType keeps its last value.
    for (Element* e : elements) {
        if (e->mouseInput(this, x, y)) {
            cursorType = e->getCursorType();
            return true;
        }
    }
    return false;
}

bool ContentBox::scrollInput(const Window* w, double dx, double dy) {
    return game::scrollInput(this, w, dx, dy);
}
bool ContentBox::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return game::mouseButtonInput(this, w, button, action, mods);
}
bool ContentBox::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return game::keyInput(this, w, key, scancode, action, mods);
}
void ContentBox::select() {
    game::select(this);
}
void ContentBox::deselect() {
    game::deselect(this);
}

// Window
QuadMesh* ContentBox::getQuadMesh() const {
    return parent->getQuadMesh();
}
FontRenderer* ContentBox::getFontRenderer() const {
    return parent->getFontRenderer();
}

// Turns the parent's cursor into content coordinates. The cast is needed because Element's getPos
// is not const.
void ContentBox::getCursorPos(int* x, int* y) const {
    int px = 0;
    int py = 0;
    const_cast<ContentBox*>(this)->getPos(parent, &px, &py);
    parent->getCursorPos(x, y);
    *x -= px + scrollX;
    *y -= py + scrollY;
}

void ContentBox::getSize(int* w, int* h) const {
    *w = width;
    *h = height;
}

// In 64 bits, so that no figure of the rect or the offset overflows on its way; the clip's bounds
// then lie within the box, and a result that no int holds ends at the nearest int.
void ContentBox::setViewport(const int rect[4], const int offset[2]) const {
    int px = 0;
    int py = 0;
    const_cast<ContentBox*>(this)->getPos(parent, &px, &py);
    const std::int64_t x = std::int64_t{rect[0]} + scrollX;
    const std::int64_t y = std::int64_t{rect[1]} + scrollY;
    const std::int64_t left = std::max<std::int64_t>(std::min<std::int64_t>(x, width), 0);
    const std::int64_t right = std::max<std::int64_t>(std::min<std::int64_t>(x + rect[2], width), 0);
    const std::int64_t top = std::max<std::int64_t>(std::min<std::int64_t>(y, height), 0);
    const std::int64_t bottom = std::max<std::int64_t>(std::min<std::int64_t>(y + rect[3], height), 0);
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
// Passes the selected index along with the list, since an index into the old entries means nothing
// once they are gone.
void ContentBox::clear() {
    elementList::clear(elements, selectedElemIndex);
}
bool ContentBox::empty() {
    return elements.empty();
}

} // namespace kwl::gui
