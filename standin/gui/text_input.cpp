/*
 * Draws a one-line text field and edits its value at the end of the string. A left press decides
 * the focus, and both key and character input are turned away without it. Control keys arrive
 * through keyInput and typed characters through inputSlot11; both report a changed value through
 * the same helper.
 */
#include "standin/gui/text_input.hpp"

#include <GLFW/glfw3.h>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"
#include "standin/render/font_renderer.hpp"

namespace gui {
namespace {

constexpr int inset = 4;
constexpr float frameColour[4] = {0.55f, 0.57f, 0.68f, 1.0f};
constexpr float focusedFrame[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float fieldColour[4] = {0.08f, 0.08f, 0.12f, 1.0f};
constexpr float textColour[4] = {1, 1, 1, 1};

// Called after the value has been altered, so the callback receives the new text. A field without
// a callback is fine.
void changed(TextInput* self) {
    if (self->callback != nullptr) {
        self->callback(self->user, self->value);
    }
}

} // namespace

void TextInput::render(const Window* w) {
    int x = 0;
    int y = 0;
    getPos(w, &x, &y);
    fillRect(w, x, y, width, height, focused ? focusedFrame : frameColour);
    // Drawn over the filled frame and one pixel smaller on each side, which leaves a border one
    // pixel wide.
    fillRect(w, x + 1, y + 1, width - 2, height - 2, fieldColour);
    const Cell cell = glyphCell(w);
    const int textY = y + (height - cell.height) / 2;
    drawLabel(w, value.c_str(), x + inset, textY, 1, textColour);
    if (focused) {
        if (FontRenderer* font = w->getFontRenderer()) {
            // The cursor mark follows the last character: with x 50, three characters and cells 8
            // wide it stands at 50 + 4 + 24 = 78. The count works because each character is one
            // byte.
            fontRendererDrawDecoration(font, "_", x + inset + static_cast<int>(value.size()) * cell.width,
                                       textY, 1, textColour);
        }
    }
}

void TextInput::getPos(const Window* w, int* x, int* y) {
    int ownWidth = 0;
    int ownHeight = 0;
    getSize(w, &ownWidth, &ownHeight);
    placeInWindow(w, alignX, alignY, offsetX, offsetY, ownWidth, ownHeight, x, y);
}

void TextInput::getSize(const Window*, int* w, int* h) {
    *w = width;
    *h = height;
}

bool TextInput::mouseButtonInput(const Window* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT || action != GLFW_PRESS) {
        return false;
    }
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    getPos(w, &x, &y);
    w->getCursorPos(&cx, &cy);
    // A press outside clears the focus but returns false, so the caller can tell that this field
    // did not use it.
    focused = contains(cx, cy, x, y, width, height);
    return focused;
}

bool TextInput::keyInput(const Window*, int key, int, int action, int) {
    if (!focused || action == GLFW_RELEASE) {
        return false;
    }
    if (key == GLFW_KEY_BACKSPACE) {
        // pop_back on an empty string is undefined. Backspace in an empty field still counts as
        // used but reports no change.
        if (!value.empty()) {
            value.pop_back();
            changed(this);
        }
        return true;
    }
    // Escape ends the editing just as Enter does: the text typed so far stays and no callback is
    // called.
    if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE) {
        focused = false;
        return true;
    }
    return false;
}

// Only the font's characters are taken.
bool TextInput::inputSlot11(const Window*, unsigned int codepoint) {
    // Printable ASCII only, so the cast to char below loses nothing and one character stays one
    // byte, which Backspace and the cursor mark rely on.
    if (!focused || codepoint < 32 || codepoint > 126) {
        return false;
    }
    value.push_back(static_cast<char>(codepoint));
    changed(this);
    return true;
}

} // namespace gui
