// The wrapping and size rules of wrapped text: which lines are drawn where, with which flag, and the
// size reported, for a cell of 8 x 8 pixels (line height 12) unless a case says otherwise.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/widgets/text_lines.hpp"

namespace {

using brindle::layOutText;
using brindle::TextExtent;
using brindle::TextMetrics;
using brindle::trimWhitespace;

// Checks text layout through the lines handed to a callback and the extent returned, and trimming
// through plain input and output pairs. Each layout case runs twice, first with a callback that
// collects Line records and then with an empty one, and both runs must report the same size. Line
// carries equality for comparing the collected list with the expected one, and a stream operator
// so that a failed comparison prints readable lines.
struct Line {
    std::string text;
    int dx;
    int dy;
    bool wrapped;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << '"' << l.text << "\" at +" << l.dx << ", +" << l.dy << (l.wrapped ? " wrapped" : "");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits. A
// maxWidth of 0 turns wrapping off; alignX 1 is right, 2 is centred and other values are left. The
// size is given as width, then height.
struct Case {
    const char* name;
    std::string text;
    int maxWidth;
    int alignX;
    std::vector<Line> lines;
    TextExtent size;
};

class Layout : public testing::TestWithParam<Case> {};

TEST_P(Layout, DrawsTheLinesAndReportsTheSize) {
    const Case& c = GetParam();
    std::vector<Line> drawn;
    const TextExtent size = layOutText(c.text, TextMetrics{8, 8, c.maxWidth, c.alignX},
                                       [&](const std::string& line, int dx, int dy, bool wrapped) {
                                           // The line is copied, because the list is compared
                                           // after the layout has returned.
                                           drawn.push_back({line, dx, dy, wrapped});
                                       });
    EXPECT_EQ(drawn, c.lines);
    EXPECT_EQ(size.width, c.size.width);
    EXPECT_EQ(size.height, c.size.height);
    // Measuring alone gives the same size.
    EXPECT_EQ(layOutText(c.text, TextMetrics{8, 8, c.maxWidth, c.alignX}, {}), size);
}

// With wrapping, a line holds maxWidth / 8 characters, counted before trimming: 40 / 8 = 5, so "
// worl" fills a line and is drawn as "worl". A line filled exactly is followed by another, even an
// empty one. The width is the longest line plus one cell, (5 + 1) * 8 = 48, or the alignment
// offset if that is larger, as in the case with 100. That offset is maxWidth or half of it,
// whatever the line's length. Without wrapping the reported width is 0.
INSTANTIATE_TEST_SUITE_P(
    WrappedText, Layout,
    testing::Values(
        Case{"WordsBreakMidWord",
             "hello world",
             40,
             0,
             {{"hello", 0, 0, true}, {"worl", 0, 12, true}, {"d", 0, 24, true}},
             {48, 36}},
        Case{"AFullLinePushesAnEmptyOne",
             "abcde",
             40,
             0,
             {{"abcde", 0, 0, true}, {"", 0, 12, true}},
             {48, 24}},
        Case{"LineFeedsBreak",
             "a\n\nb",
             40,
             0,
             {{"a", 0, 0, true}, {"", 0, 12, true}, {"b", 0, 24, true}},
             {16, 36}},
        Case{"EmptyWrapped", "", 40, 0, {{"", 0, 0, true}}, {8, 12}},
        Case{"EmptyUnwrapped", "", 0, 0, {{"", 0, 0, false}}, {0, 12}},
        Case{"Unwrapped", "abc", 0, 0, {{"abc", 0, 0, false}}, {0, 12}},
        Case{"UnwrappedPiecesPerLineFeed",
             " one \n\ntwo",
             0,
             0,
             {{"one", 0, 0, false}, {"", 0, 12, false}, {"two", 0, 24, false}},
             {0, 36}},
        Case{"UnwrappedKeepsLongLines",
             "a rather long line",
             0,
             2,
             {{"a rather long line", 0, 0, false}},
             {0, 12}},
        Case{"NarrowerThanOneCell", "ab\ncd", 4, 0, {{"ab\ncd", 0, 0, true}}, {0, 0}},
        Case{"NarrowerThanOneCellKeepsTheAlignment", "ab", 4, 2, {{"ab", 2, 0, true}}, {2, 0}},
        Case{"RightAligned", "hello", 40, 1, {{"hello", 40, 0, true}, {"", 40, 12, true}}, {48, 24}},
        Case{"Centred", "hello", 40, 2, {{"hello", 20, 0, true}, {"", 20, 12, true}}, {48, 24}},
        Case{"CentredOddWidthRoundsDown", "ab", 41, 2, {{"ab", 20, 0, true}}, {24, 12}},
        Case{"AlignmentWiderThanTheText", "a", 100, 1, {{"a", 100, 0, true}}, {100, 12}},
        Case{"UnknownAlignmentIsLeft", "a", 40, 7, {{"a", 0, 0, true}}, {16, 12}},
        Case{"TrailingSpacesCountWhileMeasured",
             "ab   ",
             40,
             0,
             {{"ab", 0, 0, true}, {"", 0, 12, true}},
             {48, 24}},
        Case{"OtherWhiteSpaceIsTrimmed",
             "\t\r\fa\f\r\t\n\vb\v",
             0,
             0,
             {{"a", 0, 0, false}, {"\vb\v", 0, 12, false}},
             {0, 24}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Integer arithmetic drops the half: 7 gives 10, not 10.5.
TEST(WrappedText, LineHeightIsOneAndAHalfCellsTruncated) {
    EXPECT_EQ(brindle::lineHeight(8), 12);
    EXPECT_EQ(brindle::lineHeight(7), 10);
    EXPECT_EQ(brindle::lineHeight(16), 24);
    EXPECT_EQ(brindle::lineHeight(0), 0);
}

TEST(WrappedText, LargerTextScalesTheCell) {
    // Size 2 on an 8 x 8 font: 16-pixel cells, 24-pixel lines.
    std::vector<Line> drawn;
    const TextExtent size =
        layOutText("abcd", TextMetrics{16, 16, 40, 0}, [&](const std::string& l, int dx, int dy, bool w) {
            drawn.push_back({l, dx, dy, w});
        });
    // 40 / 16 gives two characters a line, and "cd" fills its line, so an empty third follows. The
    // width is (2 + 1) * 16 = 48 and the height 3 * 24 = 72.
    EXPECT_EQ(drawn, (std::vector<Line>{{"ab", 0, 0, true}, {"cd", 0, 24, true}, {"", 0, 48, true}}));
    EXPECT_EQ(size, (TextExtent{48, 72}));
}

TEST(TrimWhitespace, RemovesTheSetAtBothEndsOnly) {
    // The vertical tab is not in the trimmed set, nor is the null character. That last pair passes
    // a length of 2, since a string built from the bare literal would stop at the null and be
    // empty.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {" \t\n\r\f", ""},
        {"  a b  ", "a b"},
        {"\v", "\v"},
        {"\va\v", "\va\v"},
        {"\n a\tb \r", "a\tb"},
        {std::string("\0x", 2), std::string("\0x", 2)},
    };
    for (const auto& [in, out] : cases) {
        // PrintToString escapes control characters, so a failing input can be read in the message.
        EXPECT_EQ(trimWhitespace(in), out) << testing::PrintToString(in);
    }
}

} // namespace
