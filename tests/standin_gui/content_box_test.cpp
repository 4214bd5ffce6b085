// Content boxes: the mapping of cursor and viewport through the box, the scroll bars and their drag.
#include <limits>

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "fake_window.hpp"
#include "probe_element.hpp"
#include "standin/gui/button.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/hover.hpp"

namespace {

struct BoxInRoot : testing::Test {
    FakeWindow root;
    gui::ContentBox box;
    BoxInRoot() {
        box.parent = &root;
        box.offsetX = 42;
        box.offsetY = 42;
        box.width = 200;
        box.height = 100;
    }
    const gui::Window& boxWindow() const { return box; }
};

TEST_F(BoxInRoot, CursorInContentCoordinates) {
    box.scrollY = -30;
    root.cursorX = 50;
    root.cursorY = 100;
    int x = 0;
    int y = 0;
    boxWindow().getCursorPos(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 88);
}

TEST_F(BoxInRoot, ViewportClippedToTheBox) {
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    struct Case {
        int scrollY;
        std::array<int, 4> rect;
        std::array<int, 2> offset;
        Viewport expected;
    };
    const Case cases[] = {
        {-30, {0, 0, 500, 500}, {0, 0}, {{42, 42, 200, 100}, {0, -30}}},
        {0, {300, 0, 50, 50}, {0, 0}, {{242, 42, 0, 50}, {100, 0}}}, // wholly right of the box
        {0, {-10, 5, 50, 20}, {3, 4}, {{42, 47, 40, 20}, {-7, 4}}},  // cut at the left edge
        {-90, {0, 0, 1 << 29, 1 << 29}, {0, 0}, {{42, 42, 200, 100}, {0, -90}}},
        // Figures at the ends of int: the clip stays within the box, an offset no int holds ends at
        // the nearest int.
        {-30, {10, 40, max, max}, {0, 0}, {{52, 52, 190, 90}, {0, 0}}},
        {-30, {min, min, max, 10}, {0, 0}, {{42, 42, 0, 0}, {min, min}}},
        {-30, {10, 40, 20, 20}, {max, min}, {{52, 52, 20, 20}, {max, min}}},
        {-30, {max, max, max, max}, {max, max}, {{242, 142, 0, 0}, {max, max}}},
    };
    for (const Case& c : cases) {
        root.viewports.clear();
        box.viewportChanged = false;
        box.scrollY = c.scrollY;
        boxWindow().setViewport(c.rect.data(), c.offset.data());
        ASSERT_EQ(root.viewports.size(), 1u);
        EXPECT_EQ(root.viewports[0], c.expected) << c.rect[0] << "," << c.rect[1];
        EXPECT_TRUE(box.viewportChanged);
    }
}

TEST_F(BoxInRoot, NestedBoxesChainToTheRoot) {
    box.scrollY = -30;
    gui::ContentBox inner;
    inner.parent = &box;
    inner.offsetX = 10;
    inner.offsetY = 50;
    inner.width = 50;
    inner.height = 50;
    const int everything[4] = {0, 0, 1 << 29, 1 << 29};
    const int none[2] = {0, 0};
    static_cast<const gui::Window&>(inner).setViewport(everything, none);
    // The inner box's content lands at 42 + 10, 42 - 30 + 50, inside the outer box.
    ASSERT_EQ(root.viewports.size(), 1u);
    EXPECT_EQ(root.viewports[0], (Viewport{{52, 62, 50, 50}, {0, 0}}));

    root.cursorX = 60;
    root.cursorY = 70;
    int x = 0;
    int y = 0;
    static_cast<const gui::Window&>(inner).getCursorPos(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 8);
}

TEST_F(BoxInRoot, RenderClipsOnceThenDrawsTheBarsInTheBoxFrame) {
    ProbeElement a;
    ProbeElement b;
    a.top = 40;
    b.top = 100;
    box.addElement(&a);
    box.addElement(&b);
    box.scrollY = -30;
    box.maxScrollY = 60;
    box.render(&root);
    EXPECT_EQ(a.renders, 1);
    EXPECT_EQ(b.renders, 1);
    const Viewport clip{{42, 42, 200, 100}, {0, -30}};
    const Viewport frame{{42, 42, 200, 100}, {0, 0}};
    EXPECT_EQ(root.viewports, (std::vector<Viewport>{clip, frame}));
    EXPECT_TRUE(box.viewportChanged);
}

// The content in view is x 0 to 200 and y 30 to 130; what lies within 16 pixels of it may still show
// (a frame around a row) and is drawn, what lies further out is not.
TEST_F(BoxInRoot, RenderDrawsOnlyTheElementsInView) {
    const struct {
        int left, top;
        bool drawn;
    } cases[] = {
        {0, 40, true},   {0, 125, true},   {0, 4, false},    {0, 5, true},
        {0, 145, true},  {0, 146, false},  {-25, 60, true},  {-26, 60, false},
        {215, 60, true}, {216, 60, false}, {0, -900, false}, {0, 1000, false},
    };
    box.scrollY = -30;
    for (const auto& c : cases) {
        ProbeElement e;
        e.left = c.left;
        e.top = c.top;
        box.clear();
        box.addElement(&e);
        box.render(&root);
        EXPECT_EQ(e.renders, c.drawn ? 1 : 0) << c.left << ", " << c.top;
    }
    // Nothing in view: no clip either, and the box's flag stays as it was.
    root.viewports.clear();
    box.viewportChanged = false;
    ProbeElement away;
    away.top = 500;
    box.clear();
    box.addElement(&away);
    box.render(&root);
    EXPECT_TRUE(root.viewports.empty());
    EXPECT_FALSE(box.viewportChanged);
}

// A box inside clips its own drawing; the outer box's clip is set again before the next element.
TEST_F(BoxInRoot, RenderClipsAgainAfterABoxInside) {
    box.scrollY = -30;
    ProbeElement a;
    a.top = 40;
    gui::ContentBox inner;
    inner.parent = &box;
    inner.offsetX = 10;
    inner.offsetY = 50;
    inner.width = 50;
    inner.height = 50;
    ProbeElement inside;
    inner.addElement(&inside);
    ProbeElement b;
    b.top = 110;
    box.addElement(&a);
    box.addElement(&inner);
    box.addElement(&b);
    box.render(&root);
    EXPECT_EQ(inside.renders, 1);
    EXPECT_EQ(b.renders, 1);
    const Viewport clip{{42, 42, 200, 100}, {0, -30}};
    const Viewport innerClip{{52, 62, 50, 50}, {0, 0}};
    EXPECT_EQ(root.viewports, (std::vector<Viewport>{clip, innerClip, clip}));
}

// Hover tests while a box draws see the cursor the box worked out once, in each box's own content.
TEST_F(BoxInRoot, RenderAsksForTheCursorOncePerDrawing) {
    box.scrollY = -30;
    root.cursorX = 60;
    root.cursorY = 70;
    gui::ContentBox inner;
    inner.parent = &box;
    inner.offsetX = 10;
    inner.offsetY = 50;
    inner.width = 50;
    inner.height = 50;
    ProbeElement a;
    ProbeElement b;
    inner.addElement(&a);
    inner.addElement(&b);
    ProbeElement outer;
    outer.top = 40;
    gui::Button button;
    button.offsetY = 40;
    box.addElement(&outer);
    box.addElement(&button);
    box.addElement(&inner);
    box.render(&root);
    EXPECT_EQ(root.cursorQueries, 1);
    EXPECT_EQ(outer.hover, (std::pair{18, 58}));
    EXPECT_EQ(a.hover, (std::pair{8, 8}));
    EXPECT_EQ(b.hover, (std::pair{8, 8}));
    // Outside a drawing the window is asked, as input handling does; the same place.
    int x = 0;
    int y = 0;
    gui::hoverCursor(&inner, &x, &y);
    EXPECT_EQ((std::pair{x, y}), (std::pair{8, 8}));
    EXPECT_EQ(root.cursorQueries, 2);
}

TEST(ScrollBarDrag, Arithmetic) {
    struct Case {
        int extent, range, otherRange, pixels, track, travel, scroll;
    };
    const Case cases[] = {
        {100, 100, 0, 10, 98, 49, -20},
        {100, 100, 0, 49, 98, 49, -100},
        {100, 100, 0, -5, 98, 49, 0},
        {100, 100, 5, 10, 82, 41, -24},
        {300, 600, 0, 50, 298, 198, -151},
        {100, 1, 0, 3, 98, 0, -1}, // no free travel: the quotient is not finite
        {100, 0, 0, 0, 98, 0, 0},
        // No extent and no range: the length is no number, the travel the smallest int32.
        {0, 0, 0, 10, -2, std::numeric_limits<int>::min(), 0},
    };
    for (const Case& c : cases) {
        const gui::ScrollBar bar = gui::scrollBar(c.extent, c.range, c.otherRange, 0);
        EXPECT_EQ(bar.track, c.track);
        EXPECT_EQ(bar.travel, c.travel);
        EXPECT_EQ(gui::dragScroll(bar, 100 + c.pixels, 100, c.range), c.scroll) << c.extent << " " << c.range;
    }
    EXPECT_EQ(gui::scrollBar(100, 100, 0, -50).place, 24);
    // Cursor figures at the ends of int: a quotient that no int32 holds counts as the smallest.
    const gui::ScrollBar bar = gui::scrollBar(100, 100, 0, 0);
    EXPECT_EQ(gui::dragScroll(bar, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 100),
              -100);
    EXPECT_EQ(gui::dragScroll(bar, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 100),
              -100);
    // A scroll far past its range puts the bar far past its track, without overflow.
    EXPECT_EQ(gui::scrollBar(100, 100, 0, std::numeric_limits<int>::min()).place, 1052266944);
}

TEST_F(BoxInRoot, DragFlagsWithoutARange) {
    ProbeElement a;
    a.takesInput = true;
    box.addElement(&a);

    box.draggingScrollX = true;
    box.maxScrollX = 0;
    EXPECT_FALSE(box.mouseInput(&root, 0, 0));
    EXPECT_EQ(box.scrollX, 0);
    EXPECT_EQ(a.moves, 0);

    box.maxScrollX = -1; // no horizontal drag: the move goes on to the elements
    EXPECT_TRUE(box.mouseInput(&root, 0, 0));
    EXPECT_EQ(a.moves, 1);
    EXPECT_EQ(a.lastWindow, &boxWindow());
    EXPECT_EQ(box.cursorType, a.cursor);
}

TEST_F(BoxInRoot, PressOnTheBarDragsItAndReleaseEndsTheDrag) {
    box.maxScrollY = 100; // track 98, bar 49, travel 49
    box.scrollY = -40;    // the bar 19 pixels down its track
    const gui::ScrollBar bar = gui::scrollBar(100, 100, 0, -40);
    ASSERT_EQ(bar.place, 19);
    root.cursorX = 42 + 190;
    root.cursorY = 42 + 1 + 19 + 5;
    EXPECT_TRUE(box.mouseButtonInput(&root, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0));
    EXPECT_TRUE(box.draggingScrollY);
    EXPECT_EQ(box.dragOffset, 1 + 5);

    // The scroll follows the bar's place on its track, however often the same cursor comes.
    box.mouseInput(&root, 0, 0);
    EXPECT_EQ(box.scrollY, gui::dragScroll(bar, 19, 0, 100));
    root.cursorY += 13;
    for (int i = 0; i < 3; ++i) {
        box.mouseInput(&root, 0, 0);
        EXPECT_EQ(box.scrollY, gui::dragScroll(bar, 19 + 13, 0, 100));
    }

    EXPECT_TRUE(box.mouseButtonInput(&root, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0));
    EXPECT_FALSE(box.draggingScrollY);
}

TEST_F(BoxInRoot, PressesGoToTheElementsInside) {
    ProbeElement a;
    ProbeElement b;
    b.takesInput = true;
    box.addElement(&a);
    box.addElement(&b);
    root.cursorX = 50;
    root.cursorY = 50;
    EXPECT_TRUE(box.mouseButtonInput(&root, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0));
    EXPECT_EQ(box.selectedElemIndex, 1);
    EXPECT_EQ(b.lastWindow, &boxWindow());
    box.keyInput(&root, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0);
    EXPECT_EQ(b.lastKey, GLFW_KEY_ENTER);

    root.cursorX = 5; // outside the box
    EXPECT_FALSE(box.mouseButtonInput(&root, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0));
    EXPECT_EQ(b.presses, 1);

    box.deselect();
    EXPECT_EQ(box.selectedElemIndex, -1);
    EXPECT_EQ(b.deselects, 1);
}

TEST_F(BoxInRoot, WheelScrollsWithinTheRange) {
    box.maxScrollY = 50;
    root.cursorX = 100;
    root.cursorY = 100;
    EXPECT_TRUE(box.scrollInput(&root, 0, -2));
    EXPECT_EQ(box.scrollY, -40);
    EXPECT_TRUE(box.scrollInput(&root, 0, -2));
    EXPECT_EQ(box.scrollY, -50);
    EXPECT_TRUE(box.scrollInput(&root, 0, 5));
    EXPECT_EQ(box.scrollY, 0);
    root.cursorX = 0;
    EXPECT_FALSE(box.scrollInput(&root, 0, -1));
    EXPECT_EQ(box.scrollY, 0);
}

// However far the wheel turns, the scroll ends within its range; a turn that is no number moves nothing.
TEST_F(BoxInRoot, WheelTurnsOfAnySizeEndInTheRange) {
    box.maxScrollX = 70;
    box.maxScrollY = 50;
    root.cursorX = 100;
    root.cursorY = 100;
    struct Case {
        double dx, dy;
        int scrollX, scrollY;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, -1e9, 0, -50},      {-1e9, 1e9, -70, 0},  {-1e300, -1e300, -70, -50}, {inf, inf, 0, 0},
        {-inf, -inf, -70, -50}, {nan, nan, -70, -50}, {0, 0.5, -70, -40},         {1e9, nan, 0, -40},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(box.scrollInput(&root, c.dx, c.dy)) << c.dx << " " << c.dy;
        EXPECT_EQ(box.scrollX, c.scrollX) << c.dx << " " << c.dy;
        EXPECT_EQ(box.scrollY, c.scrollY) << c.dx << " " << c.dy;
    }
}

} // namespace
