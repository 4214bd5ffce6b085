// The content box's own code against the stand-in game's routines of the box: its cursor position,
// its viewport clipping and the dragging of a held bar, inside a Brindle root on a faked window.
#include <array>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/interface.hpp"
#include "tests/game/fake_glfw.hpp"
#include "tests/game/probe.hpp"

namespace {

using kwl::gui::ContentBox;
using kwl::gui::Interface;

struct Viewport {
    std::array<int, 4> rect;
    std::array<int, 2> offset;
    bool operator==(const Viewport&) const = default;
};

void recordViewport(void* user, const int rect[4], const int offset[2]) {
    static_cast<std::vector<Viewport>*>(user)->push_back(
        {{rect[0], rect[1], rect[2], rect[3]}, {offset[0], offset[1]}});
}

class Box : public ::testing::Test {
  protected:
    void SetUp() override {
        useStandinImage();
        fakeGlfw::reset();
        root.viewportFn = recordViewport;
        root.viewportUser = &viewports;
        box.parent = &root;
        box.offsetX = 42;
        box.offsetY = 42;
        root.addElement(&box);
    }

    // The cursor of the game window, in window pixels.
    void cursorAt(double x, double y) {
        fakeGlfw::state().cursorX = x;
        fakeGlfw::state().cursorY = y;
    }
    bool move() { return box.mouseInput(&root, fakeGlfw::state().cursorX, fakeGlfw::state().cursorY); }

    Interface root{nullptr};
    ContentBox box;
    std::vector<Viewport> viewports;
};

TEST_F(Box, CursorIsInContentCoordinates) {
    box.scrollY = -30;
    cursorAt(50, 100);
    int x = 0;
    int y = 0;
    box.getCursorPos(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 88);

    // Nested boxes chain up to the root.
    ContentBox inner;
    inner.parent = &box;
    inner.offsetX = 10;
    inner.offsetY = 10;
    inner.getCursorPos(&x, &y);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 78);
}

TEST_F(Box, ViewportsAreClippedToTheBox) {
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    box.width = 200;
    box.height = 100;
    box.scrollY = -30;
    struct Case {
        std::array<int, 4> rect;
        std::array<int, 2> offset;
        Viewport parentGets;
    };
    const Case cases[] = {
        {{0, 0, 500, 500}, {0, 0}, {{42, 42, 200, 100}, {0, -30}}},
        // Wholly to the right: an empty clip, passed on.
        {{300, 40, 50, 20}, {0, 0}, {{242, 52, 0, 20}, {100, 0}}},
        // Inside: the scroll moves it, nothing is cut.
        {{10, 40, 20, 20}, {3, 4}, {{52, 52, 20, 20}, {3, 4}}},
        // Cut at the left: the offset keeps what was cut away.
        {{-15, 30, 40, 10}, {1, 1}, {{42, 42, 25, 10}, {-14, 1}}},
        // Figures at the ends of int: the clip stays within the box, an offset no int holds ends at
        // the nearest int.
        {{10, 40, max, max}, {0, 0}, {{52, 52, 190, 90}, {0, 0}}},
        {{min, min, max, 10}, {0, 0}, {{42, 42, 0, 0}, {min, min}}},
        {{10, 40, 20, 20}, {max, min}, {{52, 52, 20, 20}, {max, min}}},
        {{max, max, max, max}, {max, max}, {{242, 142, 0, 0}, {max, max}}},
    };
    for (const Case& c : cases) {
        viewports.clear();
        box.viewportChanged = false;
        box.setViewport(c.rect.data(), c.offset.data());
        ASSERT_EQ(viewports.size(), 1u);
        EXPECT_EQ(viewports[0], c.parentGets) << c.rect[0] << ", " << c.rect[1];
        EXPECT_TRUE(box.viewportChanged);
    }
}

// The game's drawing of the box clips its elements through the box's own setViewport, and draws
// only those in view: the content from y 30 to 130.
TEST_F(Box, TheGamesRenderClipsTheElementsToTheBox) {
    box.width = 200;
    box.height = 100;
    box.scrollY = -30;
    Probe first;
    Probe second;
    Probe below;
    first.top = 40;
    second.top = 100;
    below.top = 400;
    box.addElement(&first);
    box.addElement(&second);
    box.addElement(&below);
    box.render(&root);
    EXPECT_EQ(first.renders, 1);
    EXPECT_EQ(second.renders, 1);
    EXPECT_EQ(below.renders, 0);
    EXPECT_EQ(viewports, (std::vector<Viewport>{{{42, 42, 200, 100}, {0, -30}}}));
    EXPECT_TRUE(box.viewportChanged);
}

struct Drag {
    int width;
    int maxScrollX;
    int maxScrollY;
    int past; // cursor pixels past dragOffset along the bar
    int scrollX;
};

// While the scroll is 0 the figures are those of single-precision bar arithmetic.
TEST_F(Box, DraggingTheHorizontalBar) {
    const Drag cases[] = {
        {100, 100, 0, 10, -20}, // T 98, B 49, F 49: -20.408
        {100, 100, 0, 49, -100},
        {100, 100, 0, -5, 0},
        {100, 100, 5, 10, -24},  // T 82, B 41, F 41
        {300, 600, 0, 50, -151}, // F 198
        {100, 1, 0, 10, -1},     // F 0: the quotient is not finite, the scroll ends at its far end
        {100, 1, 0, 0, -1},      // 0 / 0
        {100, 0, 0, 10, 0},      // no range: stays 0
        {100, 100, 0, 100000, -100},
        {100, 100, 0, -100000, 0},
        // A box of no width and no range: the bar is no number, the scroll stays 0.
        {0, 0, 0, 10, 0},
        {0, 0, 5, -10, 0},
        // Extents at the end of int.
        {std::numeric_limits<int>::min(), 0, 0, 10, 0},
        {std::numeric_limits<int>::min(), 0, 3, 10, 0},
        {-10, 10, 0, 10, 0},
    };
    Probe element;
    element.takesInput = true;
    box.addElement(&element);
    for (const Drag& d : cases) {
        box.width = d.width;
        box.maxScrollX = d.maxScrollX;
        box.maxScrollY = d.maxScrollY;
        box.scrollX = 0;
        box.draggingScrollX = true;
        box.dragOffset = 7;
        cursorAt(42 + 7 + d.past, 60);
        EXPECT_FALSE(move());
        EXPECT_EQ(box.scrollX, d.scrollX) << d.width << " " << d.maxScrollX << " " << d.past;
    }
    EXPECT_EQ(element.moves, 0); // a drag is no element's business
}

TEST_F(Box, DraggingTheVerticalBar) {
    box.height = 100;
    box.maxScrollY = 100;
    box.draggingScrollY = true;
    box.dragOffset = 3;
    cursorAt(60, 42 + 3 + 10);
    EXPECT_FALSE(move());
    EXPECT_EQ(box.scrollY, -20);
    box.maxScrollX = 5;
    box.scrollY = 0;
    EXPECT_FALSE(move());
    EXPECT_EQ(box.scrollY, -24);
}

TEST_F(Box, OnlyOneBarIsDraggedAndANegativeRangeDragsNone) {
    Probe element;
    element.takesInput = true;
    box.addElement(&element);
    box.maxScrollX = 100;
    box.maxScrollY = 100;
    box.draggingScrollX = true;
    box.draggingScrollY = true;
    cursorAt(42 + 30, 42 + 30);
    EXPECT_FALSE(move());
    EXPECT_LT(box.scrollX, 0);
    EXPECT_EQ(box.scrollY, 0); // the horizontal one wins

    // No horizontal range: the vertical bar gets the move.
    box.scrollX = 0;
    box.maxScrollX = -1;
    EXPECT_FALSE(move());
    EXPECT_EQ(box.scrollX, 0);
    EXPECT_LT(box.scrollY, 0);
    EXPECT_EQ(element.moves, 0);

    // Neither: the elements do.
    box.maxScrollY = -1;
    EXPECT_TRUE(move());
    EXPECT_EQ(element.moves, 1);
}

// A bar held through many moves follows the cursor: each move is measured from where the box sits,
// not from content that the previous move already scrolled.
TEST_F(Box, AHeldBarEndsWhereTheCursorIs) {
    box.width = 300;
    box.height = 100;
    box.maxScrollX = 600;
    // The game's press on the bar (frame 20, 90) starts the drag and sets dragOffset.
    cursorAt(42 + 20, 42 + 90);
    ASSERT_TRUE(box.mouseButtonInput(&root, 0, 1, 0));
    ASSERT_TRUE(box.draggingScrollX);
    const int dragOffset = box.dragOffset;
    EXPECT_EQ(dragOffset, 20);

    for (int x = 20; x <= 170; ++x) {
        cursorAt(42 + x, 42 + 90);
        move();
    }
    for (int x = 170; x >= 120; --x) {
        cursorAt(42 + x, 42 + 90);
        move();
    }
    // (120 - 20) / 198 * -600 = -303.03
    EXPECT_EQ(box.scrollX, -303);
    for (int i = 0; i < 10; ++i) {
        move();
    }
    EXPECT_EQ(box.scrollX, -303); // a cursor held still holds the bar still

    // Back to the start: scroll 0 again.
    cursorAt(42 + 20, 42 + 90);
    move();
    EXPECT_EQ(box.scrollX, 0);

    // The game's release ends the drag; the next move is the elements'.
    ASSERT_TRUE(box.mouseButtonInput(&root, 0, 0, 0));
    EXPECT_FALSE(box.draggingScrollX);
    Probe element;
    element.takesInput = true;
    box.addElement(&element);
    EXPECT_TRUE(move());
    EXPECT_EQ(element.moves, 1);
}

TEST_F(Box, MovesGoToTheFirstElementThatTakesThem) {
    Probe declines;
    Probe takes;
    Probe later;
    takes.takesInput = true;
    takes.cursor = 0x36003;
    later.takesInput = true;
    box.addElement(&declines);
    box.addElement(&takes);
    box.addElement(&later);
    EXPECT_TRUE(box.mouseInput(&root, 12.5, -3.25));
    EXPECT_EQ(declines.moves, 1);
    EXPECT_EQ(takes.moves, 1);
    EXPECT_EQ(later.moves, 0);
    EXPECT_EQ(box.cursorType, 0x36003);
    // The element gets the box as its window and the move unchanged.
    EXPECT_EQ(takes.lastWindow, static_cast<const kwl::gui::Window*>(&box));
    EXPECT_EQ(takes.lastX, 12.5);
    EXPECT_EQ(takes.lastY, -3.25);

    takes.takesInput = false;
    later.takesInput = false;
    EXPECT_FALSE(box.mouseInput(&root, 0, 0));
    EXPECT_EQ(box.cursorType, 0x36003);
}

// The game's routines of the root and the box select through Brindle's list slots.
TEST_F(Box, APressSelectsThroughTheContainersOwnSlots) {
    Probe row;
    row.takesInput = true;
    box.addElement(&row);
    cursorAt(50, 50);
    root.mouseButtonInput(0, 1, 0); // the game's routine: the box takes the press
    EXPECT_EQ(root.selectedElemIndex, 0);
    EXPECT_EQ(box.selectedElemIndex, 0);
    EXPECT_EQ(row.selects, 1);
    // A press that nobody takes selects none.
    row.takesInput = false;
    cursorAt(5, 5);
    root.mouseButtonInput(0, 1, 0);
    EXPECT_EQ(root.selectedElemIndex, -1);
    EXPECT_EQ(row.deselects, 1); // the game's deselect of the box drops the box's own selection
}

} // namespace
