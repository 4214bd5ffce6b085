/*
 * Cuts a text into lines, hands each one trimmed to the sink and returns the size. Without a wrap
 * width it cuts at line feeds alone; with one it scans the text, testing whether the line still
 * fits with each further character. Positions add up in 64 bits and are narrowed when passed on.
 */
#include "ui/widgets/text_lines.hpp"

#include <algorithm>
#include <string_view>

namespace brindle {
namespace {

constexpr std::string_view trimmedCharacters = " \t\n\r\f";

// 32-bit results of the game's integer arithmetic, without signed overflow on the way.
std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

std::string trimWhitespace(const std::string& text) {
    const std::size_t first = text.find_first_not_of(trimmedCharacters);
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(trimmedCharacters);
    return text.substr(first, last - first + 1);
}

std::int32_t lineHeight(std::int32_t cellHeight) {
    // A cell height of 7 gives 10.5 and so a line height of 10. The cast makes a negative height
    // count as a large unsigned one.
    const double height = static_cast<double>(static_cast<std::uint32_t>(cellHeight)) * 1.5;
    return narrow(static_cast<std::int64_t>(height));
}

TextExtent layOutText(const std::string& text, const TextMetrics& metrics, const TextLineSink& sink) {
    // The appended space and line feed make every text end in a line break.
    const std::string working = text + " \n";
    const std::int64_t step = lineHeight(metrics.cellHeight);
    const auto emit = [&](std::size_t from, std::size_t count, std::int32_t dx, std::int64_t dy,
                          bool wrapped) {
        // A line of nothing but whitespace still reaches the sink, as an empty string, and still
        // takes up a line's height.
        if (sink) {
            sink(trimWhitespace(working.substr(from, count)), dx, narrow(dy), wrapped);
        }
    };

    if (metrics.maxWidth == 0) {
        std::int64_t y = 0;
        std::size_t start = 0;
        while (start < working.size()) {
            // The search cannot fail, because the working text ends in a line feed.
            const std::size_t end = working.find('\n', start);
            emit(start, end - start, 0, y, false);
            y += step;
            start = end + 1;
        }
        return {0, narrow(y)};
    }

    const auto wrapWidth = static_cast<std::uint32_t>(metrics.maxWidth);
    const auto cellWidth = static_cast<std::uint32_t>(metrics.cellWidth);
    std::int32_t dx = 0;
    if (metrics.alignX == 2) {
        dx = static_cast<std::int32_t>(wrapWidth / 2);
    } else if (metrics.alignX == 1) {
        dx = metrics.maxWidth;
    }

    // Starts at the shift, so centred text with a wrap width of 100 reports a width of at least
    // 50.
    std::int32_t width = dx;
    std::int64_t y = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    const std::size_t n = working.size();
    bool tooNarrow = false;
    while (i < n) {
        // Without this exit the loop would never end: not even one character would fit, so start
        // and i would stay in place.
        if (cellWidth > wrapWidth) {
            tooNarrow = true;
            break;
        }
        // Checked before the width, so a line feed never causes a wrap itself. It is passed along
        // with its line and trimmed off there.
        if (working[i] == '\n' || i == n - 1) {
            emit(start, i - start + 1, dx, y, true);
            y += step;
            start = i + 1;
            i = start;
            continue;
        }
        const auto tested = static_cast<std::uint32_t>(i - start + 1) * cellWidth;
        // Updated before the fit test, so the character that did not fit counts too: cells of 10
        // in a wrap width of 35 report 40 once a line wraps.
        width = std::max(width, static_cast<std::int32_t>(tested));
        if (tested <= wrapWidth) {
            ++i;
        } else {
            emit(start, i - start, dx, y, true);
            y += step;
            // i stays put, so the character that did not fit is tested again as the first of the
            // next line, where it does fit.
            start = i;
        }
    }
    if (tooNarrow && start < n) {
        // Drawn, but not counted in the size.
        emit(start, n - start, dx, y, true);
    }
    return {width, narrow(y)};
}

} // namespace brindle
