// Where a mod list row puts its parts and what it draws around itself, as plain data.
#pragma once

#include <array>
#include <string>

#include "core/records.hpp"

namespace brindle::row_layout {

inline constexpr int height = 80;
inline constexpr int iconSize = 72;

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Rect&) const = default;
};

struct Colour {
    float r, g, b, a;
};
inline constexpr Colour failedTint = {0.9f, 0.1f, 0.1f, 0.15f};
inline constexpr Colour outlineColour = {0.7f, 0.2f, 0.972f, 0.9f};
inline constexpr Colour idColour = {1, 1, 1, 0.4f};

// The row as the parts are placed from: its own offsets and size fields, and the width it reports.
struct RowFrame {
    int offsetX;
    int offsetY;
    int width;      // the button's width field
    int height;     // the button's height field
    int drawnWidth; // getSize's width in the window
};

struct Counters {
    int criticalWidth;
    int warningWidth;
    unsigned warningCount;
};

// Offsets of the parts, in drawing order.
struct Parts {
    Point icon, name, author, version, id, checkBox, critical, warning;
};
[[nodiscard]] Parts parts(const RowFrame& row, const Counters& counters);

// The frame around the highlighted row at (x, y), w x h: above, below, left, right.
[[nodiscard]] std::array<Rect, 4> outline(int x, int y, int w, int h);

// The row's texts.
[[nodiscard]] std::string authorText(const ModInfo& info);
[[nodiscard]] std::string versionText(const std::string& version); // "" for an empty version

} // namespace brindle::row_layout
