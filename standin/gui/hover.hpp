// The cursor as the widgets being drawn see it. A box works out where the cursor stands in its
// content once each time it draws, and the hover tests of its widgets read that instead of each
// asking the whole chain of windows, and the display server at its end, again.
#pragma once

namespace gui {

class Window;

// While it lives, hover tests in `w` see the cursor at (x, y), w's own coordinates. Scopes nest as
// the boxes being drawn do.
class HoverScope {
  public:
    HoverScope(const Window* w, int x, int y);
    ~HoverScope();
    HoverScope(const HoverScope&) = delete;
    HoverScope& operator=(const HoverScope&) = delete;

  private:
    friend void hoverCursor(const Window* w, int* x, int* y);
    const Window* window_;
    int x_;
    int y_;
    HoverScope* outer_;
};

// The cursor in w's coordinates: from the innermost scope of w, else w's own getCursorPos.
void hoverCursor(const Window* w, int* x, int* y);

} // namespace gui
