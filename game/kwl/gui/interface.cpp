/*
 * Ties a GLFW window to a list of elements. Input events and the renderer getters pass to the
 * game's routines with this object, while cursor position and size are asked of GLFW at each call.
 * The list calls work on elements and selectedElemIndex through the elementList functions.
 */
#include "game/kwl/gui/interface.hpp"

#include <GLFW/glfw3.h>

#include <cmath>
#include <limits>
#include <utility>

#include "game/kwl/routines.hpp"

namespace kwl::gui {
namespace {

namespace game = brindle::routines::root;

// Toward zero; a position no int can hold ends at the nearest bound, one that is no number at 0.
int truncated(double v) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(v)) {
        return 0;
    }
    // The bounds are compared as doubles, before the cast, because casting a value outside int is
    // undefined. So 3e9 gives 2147483647 and -7.9 gives -7.
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

} // namespace

// Members are initialised in the order of their declaration, so cursorType already holds its
// default when the cursor is made from it. Declaring cursor before cursorType would read an unset
// value.
Interface::Interface(GLFWwindow* window) : window(window), cursor(glfwCreateStandardCursor(cursorType)) {}

Interface& Interface::operator=(Interface&& source) noexcept {
    // Moving a vector onto itself may lose its contents, so self-assignment must stop here.
    if (this == &source) {
        return *this;
    }
    elements = std::move(source.elements);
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
    // Nulling the source's cursor keeps its destructor from destroying the one this root now
    // holds.
    cursor = std::exchange(source.cursor, nullptr);
    return *this;
}

Interface::~Interface() {
    if (cursor != nullptr) {
        glfwDestroyCursor(cursor);
    }
}

// Window
QuadMesh* Interface::getQuadMesh() const {
    return game::getQuadMesh(this);
}
FontRenderer* Interface::getFontRenderer() const {
    return game::getFontRenderer(this);
}

void Interface::getCursorPos(int* x, int* y) const {
    double cx = 0;
    double cy = 0;
    glfwGetCursorPos(window, &cx, &cy);
    *x = truncated(cx);
    *y = truncated(cy);
}

void Interface::getSize(int* width, int* height) const {
    // GLFW gives this size and the cursor position in screen coordinates, not framebuffer pixels,
    // so the two can be compared directly.
    glfwGetWindowSize(window, width, height);
}

void Interface::setViewport(const int rect[4], const int offset[2]) const {
    if (viewportFn == nullptr) {
        return;
    }
    // Set before the call, so the callback already sees it as true. Without a callback the flag
    // keeps its value.
    viewportChanged = true;
    viewportFn(viewportUser, rect, offset);
}

// ElemContainer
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

// The game's input routines.
void Interface::mouseInput(double x, double y) {
    game::mouseInput(this, x, y);
}
void Interface::scrollInput(double dx, double dy) {
    game::scrollInput(this, dx, dy);
}
void Interface::mouseButtonInput(int button, int action, int mods) {
    game::mouseButtonInput(this, button, action, mods);
}
void Interface::keyInput(int key, int scancode, int action, int mods) {
    game::keyInput(this, key, scancode, action, mods);
}

} // namespace kwl::gui
