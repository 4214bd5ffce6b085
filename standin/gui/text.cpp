/*
 * Lays out and draws text of one or more lines in a fixed glyph cell. The methods of Text forward
 * to free functions that take the object first, the form the routine table needs. Drawing and
 * measuring both split the text with the same helper, so the reported size matches the lines
 * drawn.
 */
#include "standin/gui/text.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "standin/gui/placement.hpp"
#include "standin/gui/window.hpp"
#include "standin/render/font_renderer.hpp"

namespace gui {
namespace {

// Splits at each line break and keeps empty lines: "a\n" gives "a" and an empty line, and an empty
// text gives one empty line. The views point into the given string, which must stay alive and
// unchanged while they are used.
std::vector<std::string_view> lines(const std::string& text) {
    std::vector<std::string_view> result;
    std::string_view rest = text;
    for (;;) {
        const std::size_t end = rest.find('\n');
        result.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            return result;
        }
        rest.remove_prefix(end + 1);
    }
}

} // namespace

void Text::render(const Window* w) {
    textRender(this, w);
}
void Text::getPos(const Window* w, int* x, int* y) {
    textGetPos(this, w, x, y);
}
void Text::getSize(const Window* w, int* width, int* height) {
    textGetSize(this, w, width, height);
}
void Text::setText(const std::string& value) {
    textSetText(this, value);
}
void Text::drawText(const Window* w, const std::string& line, int x, int y, bool shadow) {
    textDrawText(this, w, line, x, y, shadow);
}

// Goes through the virtual getPos for the top left corner, then moves down one scaled cell height
// per line, empty lines included.
void textRender(Text* self, const Window* w) {
    int x = 0;
    int y = 0;
    self->getPos(w, &x, &y);
    const int advance = glyphCell(w).height * self->size;
    for (const std::string_view line : lines(self->text)) {
        textDrawText(self, w, std::string(line), x, y, self->styleFlag1);
        y += advance;
    }
}

void textGetPos(Text* self, const Window* w, int* x, int* y) {
    placeElement(self, w, x, y);
}

// The longest line sets the width, counted in bytes with one cell for each. "ab\ncdef" at size 2
// is 4 * 2 cell widths wide and 2 * 2 cell heights high.
void textGetSize(Text* self, const Window* w, int* width, int* height) {
    const Cell cell = glyphCell(w);
    std::size_t longest = 0;
    const auto all = lines(self->text);
    for (const std::string_view line : all) {
        longest = std::max(longest, line.size());
    }
    *width = static_cast<int>(longest) * cell.width * self->size;
    *height = static_cast<int>(all.size()) * cell.height * self->size;
}

void textSetText(Text* self, const std::string& value) {
    self->text = value;
}

void textDrawText(Text* self, const Window* w, const std::string& line, int x, int y, bool shadow) {
    FontRenderer* font = w->getFontRenderer();
    if (font == nullptr) {
        return;
    }
    const int scale = self->size;
    if (shadow) {
        // The shadow takes 0.6 of the text's own alpha, so it fades along with the text.
        const float dark[4] = {0, 0, 0, self->color[3] * 0.6f};
        fontRendererDrawDecoration(font, line, x + scale, y + scale, scale, dark);
    }
    // Shadow first, then the bold copy, then the line itself, so that later passes cover earlier
    // ones. The bold copy shifts by one pixel at any size, while the shadow shifts by the scale.
    if (self->styleFlag2) {
        fontRendererDrawDecoration(font, line, x + 1, y, scale, self->color);
    }
    fontRendererDrawLine(font, line, x, y, scale, self->color);
}

} // namespace gui
