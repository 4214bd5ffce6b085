// Where a row places its parts, its counters and its outline.
#include "ui/mod_menu/row_layout.hpp"

#include <gtest/gtest.h>

namespace brindle::row_layout {
namespace {

TEST(RowLayout, PartsOfTheSecondRowOfAn800WideWindow) {
    const Parts p = parts({12, 104, 314, 80, 314}, {16, 16, 0});
    EXPECT_EQ(p.icon, (Point{16, 108}));
    EXPECT_EQ(p.name, (Point{92, 113}));
    EXPECT_EQ(p.author, (Point{92, 133}));
    EXPECT_EQ(p.version, (Point{92, 151}));
    EXPECT_EQ(p.id, (Point{92, 168}));
    EXPECT_EQ(p.checkBox, (Point{301, 159}));
}

TEST(RowLayout, CountersSitAtTheRightEdge) {
    struct Case {
        const char* name;
        Counters counters;
        int criticalX, warningX;
    };
    const Case cases[] = {
        // Only critical errors: the critical counter at the edge, 4 pixels in.
        {"critical only", {16, 16, 0}, 12 + 314 - 4 - 16, 12 + 314 - 4 - 16},
        // Both: the warning counter at the edge, the critical one 6 pixels to its left.
        {"both", {16, 16, 3}, 12 + 314 - 4 - 16 - 16 - 6, 12 + 314 - 4 - 16},
        {"wider warning image", {16, 20, 1}, 12 + 314 - 4 - 16 - 20 - 6, 12 + 314 - 4 - 20},
        {"no image", {0, 0, 2}, 12 + 314 - 4 - 6, 12 + 314 - 4},
    };
    for (const Case& c : cases) {
        const Parts p = parts({12, 104, 314, 80, 314}, c.counters);
        EXPECT_EQ(p.critical, (Point{c.criticalX, 108})) << c.name;
        EXPECT_EQ(p.warning, (Point{c.warningX, 108})) << c.name;
    }
}

TEST(RowLayout, CheckBoxFollowsTheSizeFieldsAndCountersTheDrawnWidth) {
    // A row whose reported width differs from its width field.
    const Parts p = parts({0, 0, 200, 80, 150}, {16, 16, 0});
    EXPECT_EQ(p.checkBox, (Point{175, 55}));
    EXPECT_EQ(p.critical, (Point{130, 4}));
}

TEST(RowLayout, OutlineIsTwoPixelsThickAndTwoAway) {
    const auto rects = outline(54, 146, 314, 80);
    EXPECT_EQ(rects[0], (Rect{51, 142, 320, 2}));
    EXPECT_EQ(rects[1], (Rect{51, 228, 320, 2}));
    EXPECT_EQ(rects[2], (Rect{50, 143, 2, 86}));
    EXPECT_EQ(rects[3], (Rect{370, 143, 2, 86}));
}

TEST(RowLayout, Texts) {
    ModInfo info;
    EXPECT_EQ(authorText(info), "by Unknown");
    info.author = "Ann";
    EXPECT_EQ(authorText(info), "by Ann");
    EXPECT_EQ(versionText("1.2"), "v1.2");
    EXPECT_EQ(versionText(""), "");
}

} // namespace
} // namespace brindle::row_layout
