// An element that records what it was asked (and where a drawing saw the cursor) and answers input
// as told.
#pragma once

#include <utility>

#include "standin/gui/element.hpp"
#include "standin/gui/hover.hpp"

// Stands in for a real widget where a test is about its container. Input handlers answer with
// takesInput, and most also note the call and the window it came with, so a test sets that flag
// first and reads the counters afterwards. Its place comes straight from the left and top fields.
class ProbeElement : public gui::Element {
  public:
    void render(const gui::Window* w) override {
        ++renders;
        gui::hoverCursor(w, &hover.first, &hover.second);
    }
    // Alignment and offsets are ignored, so a container that sets them cannot move the probe.
    void setAlignX(int) override {}
    void setAlignY(int) override {}
    void setOffsetX(int) override {}
    void setOffsetY(int) override {}
    void getPos(const gui::Window*, int* x, int* y) override {
        *x = left;
        *y = top;
    }
    void getSize(const gui::Window*, int* w, int* h) override { *w = *h = 10; }
    bool mouseInput(const gui::Window* w, double, double) override {
        // Counted before the answer, so a refused move counts too.
        ++moves;
        lastWindow = w;
        return takesInput;
    }
    // Leaves no record, unlike the other input handlers.
    bool scrollInput(const gui::Window*, double, double) override { return takesInput; }
    bool mouseButtonInput(const gui::Window* w, int, int, int) override {
        ++presses;
        lastWindow = w;
        return takesInput;
    }
    bool keyInput(const gui::Window* w, int key, int, int, int) override {
        lastKey = key;
        lastWindow = w;
        return takesInput;
    }
    void select() override { ++selects; }
    void deselect() override { ++deselects; }
    int getCursorType() override { return cursor; }

    int left = 0; // where the element stands, 10 x 10
    int top = 0;
    bool takesInput = false;
    int cursor = 0x36004;
    int renders = 0;
    // Starts as (0, 0) and is rewritten by each render.
    std::pair<int, int> hover; // the cursor its last drawing saw
    int moves = 0;
    int presses = 0;
    // Stays -1 until a key arrives.
    int lastKey = -1;
    int selects = 0;
    int deselects = 0;
    const gui::Window* lastWindow = nullptr;
};
