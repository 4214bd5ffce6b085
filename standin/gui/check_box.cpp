/*
 * Draws a check box and flips it on a mouse click or an activation key. Virtual methods forward to
 * free functions, and both input paths hand over toggle() as the action to run. The size is not
 * stored but worked out from the label at each request, so a changed text takes effect at once.
 */
#include "standin/gui/check_box.hpp"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"

namespace gui {
namespace {

constexpr int side = 16; // the square
constexpr int gap = 6;   // between the square and the label
constexpr int labelScale = 2;
constexpr float frame[4] = {0.75f, 0.78f, 0.86f, 1.0f};
constexpr float litFrame[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float inside[4] = {0.10f, 0.11f, 0.16f, 1.0f};
constexpr float tick[4] = {0.45f, 0.90f, 0.45f, 1.0f};
constexpr float labelColour[4] = {1, 1, 1, 1};

// The tick as 2 x 2 blocks: down from (3, 8) to (6, 11), then up to (12, 5), in the square's pixels.
constexpr int tickBlocks[][2] = {{3, 8}, {4, 9}, {5, 10}, {6, 11}, {7, 10},
                                 {8, 9}, {9, 8}, {10, 7}, {11, 6}, {12, 5}};

// As with buttons, the callback may end the box's life.
void toggle(CheckBox* self) {
    // Flipped before the call so that the callback gets the new state.
    self->checked = !self->checked;
    if (self->callback != nullptr) {
        self->callback(self->user, self->checked);
    }
}

} // namespace

void CheckBox::render(const Window* w) {
    checkBoxRender(this, w);
}
void CheckBox::getPos(const Window* w, int* x, int* y) {
    checkBoxGetPos(this, w, x, y);
}
void CheckBox::getSize(const Window* w, int* width, int* height) {
    checkBoxGetSize(this, w, width, height);
}
bool CheckBox::mouseButtonInput(const Window* w, int button, int action, int mods) {
    return checkBoxMouseButtonInput(this, w, button, action, mods);
}
bool CheckBox::keyInput(const Window* w, int key, int scancode, int action, int mods) {
    return checkBoxKeyInput(this, w, key, scancode, action, mods);
}

void checkBoxRender(CheckBox* self, const Window* w) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    self->getPos(w, &x, &y);
    self->getSize(w, &width, &height);
    const int top = y + (height - side) / 2;
    fillRect(w, x, top, side, side, self->selected || cursorOver(self, w) ? litFrame : frame);
    // A 12-pixel square over the 16-pixel one leaves a frame two pixels wide.
    fillRect(w, x + 2, top + 2, side - 4, side - 4, inside);
    if (self->checked) {
        for (const auto& block : tickBlocks) {
            // Each block starts one pixel up and left of its listed point: (3, 8) fills columns 2
            // and 3, rows 7 and 8. Neighbours share a corner pixel, so the line has no gaps.
            fillRect(w, x + block[0] - 1, top + block[1] - 1, 2, 2, tick);
        }
    }
    const Cell cell = glyphCell(w);
    drawLabel(w, self->text.c_str(), x + side + gap, y + (height - cell.height * labelScale) / 2, labelScale,
              labelColour);
}

bool checkBoxMouseButtonInput(CheckBox* self, const Window* w, int button, int action, int) {
    return pressAndRelease(self, w, button, action, toggle);
}

bool checkBoxKeyInput(CheckBox* self, const Window*, int key, int, int action, int) {
    return activationKey(self, key, action, toggle);
}

void checkBoxGetPos(CheckBox* self, const Window* w, int* x, int* y) {
    placeElement(self, w, x, y);
}

void checkBoxGetSize(CheckBox* self, const Window* w, int* width, int* height) {
    const Cell cell = glyphCell(w);
    // With an 8 x 16 cell, five letters give 5 * 8 * 2 = 80, so the box is 16 + 6 + 80 = 102 wide
    // and 32 high. An empty label drops the gap too and leaves a width of 16.
    const int labelWidth = static_cast<int>(self->text.size()) * cell.width * labelScale;
    *width = side + (labelWidth > 0 ? gap + labelWidth : 0);
    *height = std::max(side, cell.height * labelScale);
}

} // namespace gui
