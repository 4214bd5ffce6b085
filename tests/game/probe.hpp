// Test helpers for the mirrors: an element that records what it was asked and answers as told, and
// the stand-in game's image with its widget routines, mapped once for the whole test program.
#pragma once

#include "game/kwl/gui/element.hpp"

class Probe : public kwl::gui::Element {
  public:
    void render(const kwl::gui::Window*) override { ++renders; }
    void setAlignX(int) override {}
    void setAlignY(int) override {}
    void setOffsetX(int) override {}
    void setOffsetY(int) override {}
    void getPos(const kwl::gui::Window*, int* x, int* y) override {
        *x = left;
        *y = top;
    }
    void getSize(const kwl::gui::Window*, int* w, int* h) override { *w = *h = 10; }
    bool mouseInput(const kwl::gui::Window* w, double x, double y) override {
        ++moves;
        lastWindow = w;
        lastX = x;
        lastY = y;
        return takesInput;
    }
    bool mouseButtonInput(const kwl::gui::Window* w, int, int, int) override {
        ++presses;
        lastWindow = w;
        return takesInput;
    }
    void select() override { ++selects; }
    void deselect() override { ++deselects; }
    int getCursorType() override { return cursor; }

    int left = 0; // where the element stands, 10 x 10
    int top = 0;
    bool takesInput = false;
    int cursor = 0x36004; // GLFW_HAND_CURSOR
    int renders = 0;
    int moves = 0;
    int presses = 0;
    int selects = 0;
    int deselects = 0;
    double lastX = 0;
    double lastY = 0;
    const kwl::gui::Window* lastWindow = nullptr;
};

// Maps the stand-in's image (once) and points gameBase at it; every test of the program starts so.
void useStandinImage();
