// A slider: a track with a knob for a value between minValue and maxValue, its label centred on it.
// Dragging the knob or the arrow keys (while selected) change the value and call callback(user, value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/gui/element.hpp"

namespace gui {

class Slider : public Element {
  public:
    Slider() = default;

    void render(const Window* w) override;
    void setAlignX(int value) override { alignX = value; }
    void setAlignY(int value) override { alignY = value; }
    void setOffsetX(int value) override { offsetX = value; }
    void setOffsetY(int value) override { offsetY = value; }
    void getPos(const Window* w, int* x, int* y) override;
    void getSize(const Window* w, int* width, int* height) override;
    bool mouseInput(const Window* w, double x, double y) override;
    bool mouseButtonInput(const Window* w, int button, int action, int mods) override;
    bool keyInput(const Window* w, int key, int scancode, int action, int mods) override;
    void select() override { selected = true; }
    void deselect() override { selected = false; }

    // Sets the value (clamped to the range) and calls the callback when it changed.
    void setValue(float v);

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool dragging = false;
    bool selected = false;
    bool flag1 = false;
    bool flag2 = false;
    std::string text; // the label
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t alignX = alignLeft;
    std::int32_t alignY = alignTop;
    std::int32_t width = 200;
    std::int32_t height = 24;
    void* user = nullptr;
    void (*callback)(void* user, float value) = nullptr;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(Slider, value) == 8);
static_assert(offsetof(Slider, minValue) == 12);
static_assert(offsetof(Slider, maxValue) == 16);
static_assert(offsetof(Slider, dragging) == 20);
static_assert(offsetof(Slider, text) == 24);
static_assert(offsetof(Slider, offsetX) == 56);
static_assert(offsetof(Slider, offsetY) == 60);
static_assert(offsetof(Slider, alignX) == 64);
static_assert(offsetof(Slider, alignY) == 68);
static_assert(offsetof(Slider, width) == 72);
static_assert(offsetof(Slider, height) == 76);
static_assert(offsetof(Slider, user) == 80);
static_assert(offsetof(Slider, callback) == 88);
#include "standin/offset_checks.hpp"
static_assert(sizeof(Slider) == 96);

} // namespace gui
