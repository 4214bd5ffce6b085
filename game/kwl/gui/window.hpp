// Mirror of what an element draws into (a widget root or a content box): six slots in the game's
// order, no data, no virtual destructor.
#pragma once

#include "game/game_types.hpp"
#include "game/kwl/gui/element.hpp"

namespace kwl::gui {

class Window {
  public:
    virtual QuadMesh* getQuadMesh() const = 0;         // 0
    virtual FontRenderer* getFontRenderer() const = 0; // 1
    // A query only the game makes; its arguments are handed on untouched.
    virtual void* windowSlot2(SlotArg a, SlotArg b, SlotArg c) const = 0; // 2
    virtual void getCursorPos(int* x, int* y) const = 0;                  // 3, whole pixels of this window
    virtual void getSize(int* width, int* height) const = 0;              // 4
    // rect: x, y, width, height in this window's pixels; offset shifts the drawing coordinates.
    virtual void setViewport(const int rect[4], const int offset[2]) const = 0; // 5

  protected:
    Window() = default;
    Window(const Window&) = default;
    Window& operator=(const Window&) = default;
    ~Window() = default;
};
static_assert(sizeof(Window) == 8);

} // namespace kwl::gui
