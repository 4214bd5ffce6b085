/*
 * Connects a GLFW window to a list of elements: window queries are answered from GLFW or stored
 * pointers, and input is passed down to the elements with this root as their window. Mouse
 * movement and scrolling stop at the first element that answers true, while keys go straight to
 * the selected one. Viewport changes leave through a callback, with a flag recording that one
 * happened.
 */
#include "standin/gui/interface.hpp"

#include <GLFW/glfw3.h>

namespace gui {

Interface::Interface(GLFWwindow* window) : window(window) {
    // The member defaults are already in place when this body runs, so cursorType holds the arrow
    // shape.
    cursor = glfwCreateStandardCursor(cursorType);
}

Interface& Interface::operator=(Interface&& source) noexcept {
    // Without this test, self-assignment would clear the root's own list and null its cursor
    // below.
    if (this == &source) {
        return *this;
    }
    elements = std::move(source.elements);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. The source's
    // old index then lies outside its list and counts as no selection.
    source.elements.clear();
    selectedElemIndex = source.selectedElemIndex;
    flag1 = source.flag1;
    flag2 = source.flag2;
    flag3 = source.flag3;
    flag4 = source.flag4;
    quadMesh = source.quadMesh;
    font = source.font;
    window = source.window;
    viewportFn = source.viewportFn;
    viewportUser = source.viewportUser;
    viewportChanged = source.viewportChanged;
    flag5 = source.flag5;
    flag6 = source.flag6;
    flag7 = source.flag7;
    cursorType = source.cursorType;
    cursor = source.cursor;
    // Leaves one owner, since otherwise both destructors would destroy the same cursor.
    source.cursor = nullptr;
    return *this;
}

Interface::~Interface() {
    if (cursor != nullptr) {
        glfwDestroyCursor(cursor);
    }
}

QuadMesh* Interface::getQuadMesh() const {
    return interfaceGetQuadMesh(this);
}
FontRenderer* Interface::getFontRenderer() const {
    return interfaceGetFontRenderer(this);
}
void* Interface::windowSlot2() const {
    return interfaceWindowSlot2(this);
}

// GLFW reports fractions, and the casts cut toward zero: 12.7 becomes 12 and -0.5 becomes 0.
// Without a window the result is (0, 0).
void Interface::getCursorPos(int* x, int* y) const {
    double cx = 0;
    double cy = 0;
    if (window != nullptr) {
        glfwGetCursorPos(window, &cx, &cy);
    }
    *x = static_cast<int>(cx);
    *y = static_cast<int>(cy);
}

void Interface::getSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    // Without a window the size stays 0 x 0.
    if (window != nullptr) {
        glfwGetWindowSize(window, width, height);
    }
}

void Interface::setViewport(const int rect[4], const int offset[2]) const {
    if (viewportFn == nullptr) {
        return;
    }
    // Set before the call, so the callback already sees it; without a callback the flag is left
    // alone.
    viewportChanged = true;
    viewportFn(viewportUser, rect, offset);
}

void Interface::addElement(Element* e) {
    elementList::add(elements, e);
}
bool Interface::removeElement(Element* e) {
    return elementList::remove(elements, e);
}
bool Interface::selectElement(Element* e) {
    return elementList::select(elements, selectedElemIndex, e);
}
void Interface::clear() {
    elementList::clear(elements, selectedElemIndex);
}
bool Interface::empty() {
    return elements.empty();
}

void Interface::mouseInput(double x, double y) {
    interfaceMouseInput(this, x, y);
}
void Interface::scrollInput(double dx, double dy) {
    interfaceScrollInput(this, dx, dy);
}
void Interface::mouseButtonInput(int button, int action, int mods) {
    interfaceMouseButtonInput(this, button, action, mods);
}
void Interface::keyInput(int key, int scancode, int action, int mods) {
    interfaceKeyInput(this, key, scancode, action, mods);
}

// The list is read again at every step: a callback may change it.
void interfaceMouseInput(Interface* self, double x, double y) {
    for (std::size_t i = 0; i < self->elements.size(); ++i) {
        Element* e = self->elements[i];
        if (e->mouseInput(self, x, y)) {
            // When no element answers, the previous cursor type stays.
            self->cursorType = e->getCursorType();
            return;
        }
    }
}

void interfaceScrollInput(Interface* self, double dx, double dy) {
    for (std::size_t i = 0; i < self->elements.size(); ++i) {
        if (self->elements[i]->scrollInput(self, dx, dy)) {
            return;
        }
    }
}

void interfaceMouseButtonInput(Interface* self, int button, int action, int mods) {
    // The root is passed twice: as the container whose selectElement slot changes the selection,
    // and as the window the elements see.
    elementList::offerButton(self->elements, *self, self, button, action, mods);
}

void interfaceKeyInput(Interface* self, int key, int scancode, int action, int mods) {
    // An index of -1 yields null, so keys are dropped while nothing is selected. The element's
    // answer is not used.
    if (Element* e = elementList::selected(self->elements, self->selectedElemIndex)) {
        e->keyInput(self, key, scancode, action, mods);
    }
}

QuadMesh* interfaceGetQuadMesh(const Interface* self) {
    return self->quadMesh;
}
FontRenderer* interfaceGetFontRenderer(const Interface* self) {
    return self->font;
}
void* interfaceWindowSlot2(const Interface* self) {
    return self->window;
}

} // namespace gui
