// The glyph table and the trace's placing of a drawn line.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "standin/render/font/glyphs.hpp"
#include "standin/render/line_trace.hpp"

namespace {

// Checks the bitmap font and the placing of text without a GL context. A glyph is flattened to a
// string of 35 marks, 7 rows of 5 from the top, so that glyphs can be compared whole and kept in a
// set. The same glyph table then serves as the measure for the atlas pixels. Line placing is
// tested apart from the font, with projections and viewports made by hand.
std::string bitmap(char c) {
    std::string bits;
    for (int y = 0; y < font::glyphHeight; ++y) {
        for (int x = 0; x < font::glyphWidth; ++x) {
            bits += font::glyphPixel(c, x, y) ? '#' : '.';
        }
    }
    return bits;
}

TEST(Glyphs, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::string> seen;
    EXPECT_EQ(bitmap(' '), std::string(35, '.'));
    for (int c = font::firstChar + 1; c <= font::lastChar; ++c) {
        const std::string bits = bitmap(static_cast<char>(c));
        EXPECT_NE(bits, std::string(35, '.')) << static_cast<char>(c);
        // The insertion reports false when an earlier character already gave the same 35 marks.
        EXPECT_TRUE(seen.insert(bits).second) << "duplicate glyph for " << static_cast<char>(c);
    }
    EXPECT_FALSE(font::glyphPixel('\t', 2, 2));
    // Column 5 is one past the glyph's 0 to 4, and reads as unlit.
    EXPECT_FALSE(font::glyphPixel('A', 5, 0));
    // Characters 15 to 19 are row 3, the crossbar of the A.
    EXPECT_EQ(bitmap('A').substr(15, 5), "#####");
}

TEST(Glyphs, AtlasCellsHoldTheGlyphsWithASpacingColumnAndRow) {
    const auto pixels = font::atlasPixels();
    ASSERT_EQ(pixels.size(), 96u * 48 * 4);
    auto alpha = [&](int x, int y) { return pixels[(static_cast<std::size_t>(y) * 96 + x) * 4 + 3]; };
    // 'A' is character 65: cell (1, 2) of the 16 columns.
    const int cellX = (65 - 32) % 16 * 6;
    const int cellY = (65 - 32) / 16 * 8;
    for (int y = 0; y < 8; ++y) {
        // The loops cover the whole 6 x 8 cell, so column 5 and row 7, where glyphPixel answers
        // false, must not be opaque in the atlas.
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(alpha(cellX + x, cellY + y) == 255, font::glyphPixel('A', x, y)) << x << "," << y;
        }
    }
}

TEST(LinePlacing, FromProjectionAndViewport) {
    // ortho(0, w, h, 0, -1, 1) * translate(ox, oy), column-major.
    auto ortho = [](float w, float h, float ox, float oy, float(&m)[16]) {
        for (float& v : m) {
            v = 0;
        }
        m[0] = 2 / w;
        m[5] = -2 / h;
        m[10] = -1;
        m[15] = 1;
        // The translation is folded into the last column: an offset of 100 at width 1 gives -1 +
        // 200 = 199.
        m[12] = -1 + 2 * ox / w;
        m[13] = 1 - 2 * oy / h;
    };
    struct Case {
        int rect[4]; // the clip, from the top left of a 600 high window
        int offset[2];
        int x, y, width, height;
        LinePlace expected;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {0, 0}, 5, 5, 60, 16, {5, 5, true}},
        {{42, 42, 200, 100}, {0, -30}, 2, 40, 30, 8, {44, 52, true}},
        {{42, 42, 200, 100}, {0, -30}, 2, 10, 30, 8, {44, 22, false}}, // scrolled out above the box
        {{42, 42, 200, 100}, {0, -30}, 2, 28, 30, 8, {44, 40, true}},  // cut by the top edge
        {{242, 42, 0, 50}, {100, 0}, 0, 0, 30, 8, {342, 42, false}},   // empty clip
        {{0, 0, 800, 600}, {0, 0}, 10, 10, 0, 8, {10, 10, true}},      // empty line
    };
    for (const Case& c : cases) {
        float m[16];
        // An empty clip would divide by zero here, so the projection takes 1 instead; the viewport
        // below keeps the real 0, which makes the line invisible.
        ortho(static_cast<float>(c.rect[2] > 0 ? c.rect[2] : 1),
              static_cast<float>(c.rect[3] > 0 ? c.rect[3] : 1), static_cast<float>(c.offset[0]),
              static_cast<float>(c.offset[1]), m);
        // GL counts the viewport from the bottom: a clip at 42 with height 100 starts at 600 - 42
        // - 100 = 458.
        const int viewport[4] = {c.rect[0], 600 - c.rect[1] - c.rect[3], c.rect[2], c.rect[3]};
        const LinePlace place = placeLine(m, viewport, 600, c.x, c.y, c.width, c.height);
        EXPECT_EQ(place.x, c.expected.x) << c.y;
        EXPECT_EQ(place.y, c.expected.y) << c.y;
        EXPECT_EQ(place.visible, c.expected.visible) << c.y;
    }
}

} // namespace
