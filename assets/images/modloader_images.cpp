/*
 * Draws the images from geometry and small bitmaps, without any source artwork. The badges, cross
 * and icon are inside-tests painted in layers, a larger dark shape first and a smaller one over
 * it, so the order of the fills makes the borders. The digit atlas is set pixel by pixel instead,
 * which keeps its edges hard. The table at the end pairs each drawing function with its file name
 * for the build tool to walk through.
 */
#include "assets/images/modloader_images.hpp"

#include <array>
#include <cmath>

#include "ui/modloader_assets.hpp"
#include "ui/widgets/digit_cells.hpp"

namespace images {
namespace {

// Five by seven pixel shapes, '#' set, read from the top.
using Bitmap = std::array<const char*, 7>;

constexpr std::array<Bitmap, 10> digitShapes{{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},
}};

constexpr Bitmap questionMark{".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};

// Positions outside the shape count as unset, which lets callers probe neighbours beyond its edge.
// The range tests must come before the lookup, and the row is indexed first.
bool bitmapPixel(const Bitmap& shape, int x, int y) {
    return x >= 0 && x < 5 && y >= 0 && y < 7 && shape[y][x] == '#';
}

// Projects the point onto the line through a and b, then clamps t to 0..1 so that points past an
// end measure to that end. Comparing the result with a width therefore gives a bar with round
// ends. The two ends must differ, or the division is by zero.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// An exclamation mark centred on cx: a bar from top to barBottom and a dot around dotY.
void exclamation(Canvas& c, float cx, float top, float barBottom, float dotY, float halfWidth,
                 Colour colour) {
    c.fill([=](float x, float y) { return distanceToSegment(x, y, cx, top, cx, barBottom) <= halfWidth; },
           colour);
    c.fill([=](float x, float y) { return std::hypot(x - cx, y - dotY) <= halfWidth * 1.3f; }, colour);
}

} // namespace

Canvas noIcon() {
    Canvas c(72, 72);
    // Only the part of a point's position beyond lo or hi counts towards qx and qy, so the radius
    // test bites in the corners alone. With inset 1 and radius 10, lo is 11 and hi is 61: the
    // point (3, 3) gives qx = qy = 8, a distance of 11.3, and falls outside.
    const auto roundedSquare = [](float inset, float radius) {
        return [=](float x, float y) {
            const float lo = inset + radius;
            const float hi = 72.0f - inset - radius;
            const float qx = std::fmax(std::fmax(lo - x, x - hi), 0.0f);
            const float qy = std::fmax(std::fmax(lo - y, y - hi), 0.0f);
            return x >= inset && x <= 72.0f - inset && y >= inset && y <= 72.0f - inset &&
                   std::hypot(qx, qy) <= radius;
        };
    };
    c.fill(roundedSquare(1.0f, 10.0f), {70, 74, 86});
    c.fill(roundedSquare(4.0f, 7.0f), {38, 41, 50});
    // The question mark, each bitmap pixel 6 x 6, centred.
    c.fill(
        [](float x, float y) {
            // The glyph is 30 x 42, hence the margins (72 - 30) / 2 = 21 and (72 - 42) / 2 = 15.
            // The cast rounds towards zero, so x = 18 would also give column 0; the comparisons
            // with 21 and 15 keep such points out.
            return bitmapPixel(questionMark, static_cast<int>((x - 21.0f) / 6.0f),
                               static_cast<int>((y - 15.0f) / 6.0f)) &&
                   x >= 21.0f && y >= 15.0f;
        },
        {150, 156, 172});
    return c;
}

Canvas closeCross() {
    Canvas c(28, 28);
    const auto cross = [](float width) {
        return [=](float x, float y) {
            return distanceToSegment(x, y, 6, 6, 22, 22) <= width ||
                   distanceToSegment(x, y, 22, 6, 6, 22) <= width;
        };
    };
    // The wide dark strokes go first; the narrower light ones leave 1.4 pixels of them showing on
    // either side.
    c.fill(cross(3.6f), {60, 10, 14});
    c.fill(cross(2.2f), {240, 236, 236});
    return c;
}

Canvas criticalErrorBadge() {
    Canvas c(16, 16);
    c.fill([](float x, float y) { return std::hypot(x - 8.0f, y - 8.0f) <= 7.6f; }, {110, 12, 16});
    c.fill([](float x, float y) { return std::hypot(x - 8.0f, y - 8.0f) <= 6.6f; }, {220, 38, 38});
    exclamation(c, 8.0f, 4.2f, 8.6f, 11.4f, 1.1f, {255, 255, 255});
    return c;
}

Canvas warningBadge() {
    Canvas c(16, 16);
    const auto triangle = [](float grow) {
        return [=](float x, float y) {
            // Apex at the top centre, base along the bottom; grow widens every edge.
            const float top = 1.5f - grow;
            const float bottom = 14.5f + grow * 0.5f;
            if (y < top || y > bottom) {
                return false;
            }
            // Half the width at this height, growing by 0.58 per pixel down. With grow 0 it runs
            // from 0 at y = 1.5 to 13 * 0.58 = 7.54 at y = 14.5, just inside the 16 pixel canvas.
            const float half = (y - top) * 0.58f + grow;
            return std::fabs(x - 8.0f) <= half;
        };
    };
    c.fill(triangle(0.8f), {120, 80, 0});
    c.fill(triangle(0.0f), {250, 196, 40});
    exclamation(c, 8.0f, 5.6f, 9.8f, 12.4f, 1.0f, {40, 28, 0});
    return c;
}

Canvas digitAtlas() {
    using brindle::digitAtlasColumns;
    using brindle::digitAtlasRows;
    using brindle::digitCellHeight;
    using brindle::digitCellWidth;
    Canvas c(digitAtlasColumns * digitCellWidth, digitAtlasRows * digitCellHeight);
    constexpr Colour outline{16, 16, 20};
    constexpr Colour ink{255, 255, 255};
    for (int d = 0; d < 10; ++d) {
        const brindle::PixelRect cell = brindle::digitSourceCell(d);
        // The glyph sits one pixel in from the cell's corner, so its dark rim fits inside the cell.
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                bool set = bitmapPixel(digitShapes[d], x - 1, y - 1);
                bool rim = false;
                // A pixel outside the glyph becomes rim when one of its eight neighbours is set.
                // The glyph fills columns 1 to 5 and rows 1 to 7 of the cell, so the rim reaches
                // columns 0 to 6 and rows 0 to 8. Set pixels skip the search, and the rest stay
                // transparent.
                for (int ny = -1; ny <= 1 && !set; ++ny) {
                    for (int nx = -1; nx <= 1; ++nx) {
                        rim = rim || bitmapPixel(digitShapes[d], x - 1 + nx, y - 1 + ny);
                    }
                }
                if (set) {
                    c.set(cell.x + x, cell.y + y, ink);
                } else if (rim) {
                    c.set(cell.x + x, cell.y + y, outline);
                }
            }
        }
    }
    return c;
}

std::span<const NamedImage> modloaderImages() {
    namespace names = brindle::assets;
    // Static storage is required: the returned span merely points at this array.
    static constexpr NamedImage all[] = {{names::noIcon, &noIcon},
                                         {names::closeCross, &closeCross},
                                         {names::criticalErrorBadge, &criticalErrorBadge},
                                         {names::warningBadge, &warningBadge},
                                         {names::digitAtlas, &digitAtlas}};
    return all;
}

} // namespace images
