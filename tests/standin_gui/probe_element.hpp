// An element that records what it was asked and answers input as told.
#pragma once

#include "standin/gui/element.hpp"

class ProbeElement : public gui::Element {
  public:
    void render(const gui::Window*) override { ++renders; }
    void setAlignX(int) override {}
    void setAlignY(int) override {}
    void setOffsetX(int) override {}
    void setOffsetY(int) override {}
    void getPos(const gui::Window*, int* x, int* y) override { *x = *y = 0; }
    void getSize(const gui::Window*, int* w, int* h) override { *w = *h = 10; }
    bool mouseInput(const gui::Window* w, double, double) override {
        ++moves;
        lastWindow = w;
        return takesInput;
    }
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

    bool takesInput = false;
    int cursor = 0x36004;
    int renders = 0;
    int moves = 0;
    int presses = 0;
    int lastKey = -1;
    int selects = 0;
    int deselects = 0;
    const gui::Window* lastWindow = nullptr;
};
