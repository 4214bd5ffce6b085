/*
 * Draws and measures text through the same layOutText call, so both break lines at the same
 * places. The font comes from the window, so neither method works without one.
 */
#include "ui/widgets/better_text.hpp"

#include "game/kwl/gui/window.hpp"
#include "game/render/font_renderer.hpp"
#include "ui/widgets/text_lines.hpp"

namespace {

// The text's glyph cell in w's font and its wrap settings.
brindle::TextMetrics metricsIn(const kwl::gui::Text& text, const kwl::gui::Window* w) {
    const kwl::FontRenderer* font = w->getFontRenderer();
    // Multiplies as unsigned, so an oversized product wraps around where signed overflow would be
    // undefined.
    const auto product = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    };
    return {product(text.size, font->charWidth), product(text.size, font->charHeight), text.maxWidth,
            text.alignX};
}

} // namespace

void BetterText::render(const kwl::gui::Window* w) {
    int x = 0;
    int y = 0;
    getPos(w, &x, &y);
    brindle::layOutText(text, metricsIn(*this, w),
                        [&](const std::string& line, std::int32_t dx, std::int32_t dy, bool wrapped) {
                            drawText(w, line, x + dx, y + dy, wrapped);
                        });
}

void BetterText::getSize(const kwl::gui::Window* w, int* width, int* height) {
    // The empty sink makes this a pure measurement: lines are counted but none is drawn.
    const brindle::TextExtent extent = brindle::layOutText(text, metricsIn(*this, w), {});
    *width = extent.width;
    *height = extent.height;
}
