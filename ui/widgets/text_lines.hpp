// How a text falls into lines: cut at every line feed and, with a wrap width, wherever the next
// character cell would not fit. Kept apart from the widget so the rules can be checked without a game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brindle {

// The text without its leading and trailing space, tab, line feed, carriage return and form feed.
// A vertical tab is kept.
[[nodiscard]] std::string trimWhitespace(const std::string& text);

struct TextMetrics {
    std::int32_t cellWidth = 0;  // the text's size times the font's character width
    std::int32_t cellHeight = 0; // the text's size times the font's character height
    std::int32_t maxWidth = 0;   // wrap width in pixels; 0 draws every piece on its own line, unwrapped
    std::int32_t alignX = 0;     // 0 left, 1 right, 2 centre; moves wrapped lines only
};

struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const TextExtent&) const = default;
};

// One line to draw: its trimmed text, where it goes relative to the text's position, and whether
// it came out of wrapping (the flag the game's line routine takes).
using TextLineSink =
    std::function<void(const std::string& line, std::int32_t dx, std::int32_t dy, bool wrapped)>;

// The height of one line: the cell height times 1.5, truncated.
[[nodiscard]] std::int32_t lineHeight(std::int32_t cellHeight);

// Hands every line of text to sink (which may be empty) and returns the size the text reports.
// The two differ in one place: a wrap width narrower than one cell draws the whole text as one line
// but reports 0 x 0.
TextExtent layOutText(const std::string& text, const TextMetrics& metrics, const TextLineSink& sink);

} // namespace brindle
