// What an element draws into: a root or a content box. Six slots, no data, no virtual destructor.
#pragma once

struct FontRenderer;
struct QuadMesh;

namespace gui {

class Window {
  public:
    virtual QuadMesh* getQuadMesh() const = 0;         // 0
    virtual FontRenderer* getFontRenderer() const = 0; // 1
    // The GLFW window the drawing ends up in.
    virtual void* windowSlot2() const = 0;                   // 2
    virtual void getCursorPos(int* x, int* y) const = 0;     // 3
    virtual void getSize(int* width, int* height) const = 0; // 4
    // rect: x, y, width, height in this window's pixels; offset shifts the drawing coordinates.
    virtual void setViewport(const int rect[4], const int offset[2]) const = 0; // 5

  protected:
    Window() = default;
    Window(const Window&) = default;
    Window& operator=(const Window&) = default;
    ~Window() = default;
};
static_assert(sizeof(Window) == 8);

} // namespace gui
