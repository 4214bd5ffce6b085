// A window for widget tests: a fixed size and cursor, no renderers, and a record of the viewports
// it was given and of how often it was asked for its cursor and size.
#pragma once

#include <array>
#include <vector>

#include "standin/gui/window.hpp"
#include "standin/render/font_renderer.hpp"

struct Viewport {
    std::array<int, 4> rect;
    std::array<int, 2> offset;
    bool operator==(const Viewport&) const = default;
};

class FakeWindow : public gui::Window {
  public:
    QuadMesh* getQuadMesh() const override { return nullptr; }
    FontRenderer* getFontRenderer() const override { return &font; }
    void* windowSlot2() const override { return nullptr; }
    void getCursorPos(int* x, int* y) const override {
        ++cursorQueries;
        *x = cursorX;
        *y = cursorY;
    }
    void getSize(int* w, int* h) const override {
        ++sizeQueries;
        *w = width;
        *h = height;
    }
    void setViewport(const int rect[4], const int offset[2]) const override {
        viewports.push_back({{rect[0], rect[1], rect[2], rect[3]}, {offset[0], offset[1]}});
    }

    int width = 800;
    int height = 600;
    int cursorX = 0;
    int cursorY = 0;
    mutable FontRenderer font; // no texture: draws nothing, measures with the 6 x 8 cell
    mutable std::vector<Viewport> viewports;
    mutable int cursorQueries = 0;
    mutable int sizeQueries = 0;
};
