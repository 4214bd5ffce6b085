/*
 * Lets the innermost live scope of a window override its cursor position, using a linked stack
 * threaded through the HoverScope objects themselves.
 */
#include "standin/gui/hover.hpp"

#include "standin/gui/window.hpp"

namespace gui {
namespace {

// Drawing runs on the main thread only.
HoverScope* innermost = nullptr;

} // namespace

HoverScope::HoverScope(const Window* w, int x, int y) : window_(w), x_(x), y_(y), outer_(innermost) {
    innermost = this;
}

HoverScope::~HoverScope() {
    // Scopes must end in reverse order of creation, or innermost would point at a dead one.
    innermost = outer_;
}

void hoverCursor(const Window* w, int* x, int* y) {
    for (const HoverScope* scope = innermost; scope != nullptr; scope = scope->outer_) {
        if (scope->window_ == w) {
            *x = scope->x_;
            *y = scope->y_;
            return;
        }
    }
    w->getCursorPos(x, y);
}

} // namespace gui
