// Widget roots and content boxes as containers, and the root's own window slots and cursor.
#include <array>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/interface.hpp"
#include "tests/game/fake_glfw.hpp"
#include "tests/game/probe.hpp"

namespace {

using kwl::gui::ContentBox;
using kwl::gui::Interface;

// Only the root takes a window argument. The branch for the other type is discarded at compile
// time, and the result is built directly in the fixture's member, so no move or assignment is
// involved.
template <class Container> Container make() {
    if constexpr (std::is_same_v<Container, Interface>) {
        return Interface(nullptr);
    } else {
        return ContentBox();
    }
}

// The same list rules hold for a root and for a box; the box's selection slots themselves are the
// game's, but its list operations are Brindle's.
template <class Container> class ListRules : public ::testing::Test {
  protected:
    void SetUp() override { fakeGlfw::reset(); }
    // Holds plain pointers to the probes below and is destroyed after them, so a container's
    // destructor must not touch its elements.
    Container list = make<Container>();
    Probe a;
    Probe b;
};
using Containers = ::testing::Types<Interface, ContentBox>;
TYPED_TEST_SUITE(ListRules, Containers);

// One removeElement call drops every occurrence: a, b, a becomes b. The result tells whether
// anything was removed, so an unlisted element gives false and leaves the list as it was.
TYPED_TEST(ListRules, AnElementAddedTwiceIsListedAndRemovedTwice) {
    // The fixture base depends on the type parameter, so its members have to be reached through
    // this.
    auto& list = this->list;
    EXPECT_TRUE(list.empty());
    list.addElement(&this->a);
    list.addElement(&this->b);
    list.addElement(&this->a);
    EXPECT_EQ(list.elements, (std::vector<kwl::gui::Element*>{&this->a, &this->b, &this->a}));
    EXPECT_TRUE(list.removeElement(&this->a));
    EXPECT_EQ(list.elements, (std::vector<kwl::gui::Element*>{&this->b}));
    Probe stranger;
    EXPECT_FALSE(list.removeElement(&stranger));
    EXPECT_EQ(list.elements, (std::vector<kwl::gui::Element*>{&this->b}));
    EXPECT_FALSE(list.empty());
}

// With a at index 0 and b at 1, moving from a to b deselects a once and selects b once. The result
// is true only when a listed element was selected, so null gives false even when it clears a
// selection.
TYPED_TEST(ListRules, SelectionMovesWithOneDeselectAndOneSelect) {
    auto& list = this->list;
    Probe& a = this->a;
    Probe& b = this->b;
    EXPECT_FALSE(list.selectElement(nullptr));
    EXPECT_EQ(list.selectedElemIndex, -1);
    list.addElement(&a);
    list.addElement(&b);

    EXPECT_TRUE(list.selectElement(&a));
    EXPECT_TRUE(list.selectElement(&b));
    EXPECT_EQ(a.selects, 1);
    EXPECT_EQ(a.deselects, 1);
    EXPECT_EQ(b.selects, 1);
    EXPECT_EQ(list.selectedElemIndex, 1);
    // Selected again: select once more, no deselect.
    EXPECT_TRUE(list.selectElement(&b));
    EXPECT_EQ(b.selects, 2);
    EXPECT_EQ(b.deselects, 0);
    // Not listed: false, the selection stays.
    Probe stranger;
    EXPECT_FALSE(list.selectElement(&stranger));
    EXPECT_EQ(list.selectedElemIndex, 1);
    EXPECT_EQ(stranger.selects, 0);
    EXPECT_EQ(b.deselects, 0);
    // Null: the selected one is deselected.
    EXPECT_FALSE(list.selectElement(nullptr));
    EXPECT_EQ(b.deselects, 1);
    EXPECT_EQ(list.selectedElemIndex, -1);
}

// In the list b, a, a the search stops at the first match, index 1.
TYPED_TEST(ListRules, AnElementListedTwiceIsSelectedAtItsFirstIndex) {
    auto& list = this->list;
    list.addElement(&this->b);
    list.addElement(&this->a);
    list.addElement(&this->a);
    EXPECT_TRUE(list.selectElement(&this->a));
    EXPECT_EQ(list.selectedElemIndex, 1);
}

// The deselect needs the entry still in the list, so it comes before the emptying. Elements belong
// to the caller, and one that was not selected hears nothing.
TYPED_TEST(ListRules, ClearDeselectsFirstAndDeletesNothing) {
    auto& list = this->list;
    list.addElement(&this->a);
    list.addElement(&this->b);
    ASSERT_TRUE(list.selectElement(&this->b));
    list.clear();
    EXPECT_EQ(this->b.deselects, 1);
    EXPECT_EQ(this->a.deselects, 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.selectedElemIndex, -1);
    this->b.render(nullptr); // still alive
    EXPECT_EQ(this->b.renders, 1);
}

// removeElement leaves the index alone; an index outside the list then counts as no selection.
TYPED_TEST(ListRules, AStaleIndexCountsAsNoSelection) {
    // Removing b from a, b leaves one entry and index 1, which is past the end. Each later use has
    // to check the index against the list's size before it follows it: null then deselects nobody,
    // and so does clear() with index 0 on an empty list.
    auto& list = this->list;
    list.addElement(&this->a);
    list.addElement(&this->b);
    ASSERT_TRUE(list.selectElement(&this->b));
    ASSERT_TRUE(list.removeElement(&this->b));
    EXPECT_EQ(list.selectedElemIndex, 1);
    EXPECT_FALSE(list.selectElement(nullptr));
    EXPECT_EQ(this->b.deselects, 0);
    EXPECT_EQ(this->a.deselects, 0);
    ASSERT_TRUE(list.selectElement(&this->a));
    ASSERT_TRUE(list.removeElement(&this->a));
    list.clear();
    EXPECT_EQ(this->a.deselects, 0);
}

// The roots are created inside the test bodies, after this reset, so cursor counts and the last
// shape start fresh for each test.
class Root : public ::testing::Test {
  protected:
    void SetUp() override { fakeGlfw::reset(); }
};

// Keeps the pointers as received, not the numbers behind them, so a test can tell the caller's own
// arrays from copies.
struct ViewportCall {
    void* user = nullptr;
    const int* rect = nullptr;
    const int* offset = nullptr;
    int calls = 0;
};

// The user pointer is the record itself, which lets a plain function report back without globals.
void recordViewport(void* user, const int rect[4], const int offset[2]) {
    auto* call = static_cast<ViewportCall*>(user);
    call->user = user;
    call->rect = rect;
    call->offset = offset;
    ++call->calls;
}

TEST_F(Root, SetViewportHandsTheRectToTheScreensFunctionUnchanged) {
    Interface root(nullptr);
    const int rect[4] = {1, 2, 3, 4};
    const int offset[2] = {5, 6};
    // With no function set the call does nothing, and viewportChanged stays false.
    root.setViewport(rect, offset);
    EXPECT_FALSE(root.viewportChanged);

    ViewportCall call;
    root.viewportFn = recordViewport;
    root.viewportUser = &call;
    root.setViewport(rect, offset);
    EXPECT_TRUE(root.viewportChanged);
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.user, &call);
    EXPECT_EQ(call.rect, rect);
    EXPECT_EQ(call.offset, offset);
}

// Truncation differs from flooring and rounding: -0.5 gives 0 and not -1, -3.99 gives -3 and not
// -4, and 799.999 gives 799 and not 800. Converting NaN or a double outside int's range is
// undefined in C++, so such values must be caught before the cast.
TEST_F(Root, CursorPositionIsTruncatedTowardZero) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y;
        int wantX, wantY;
    };
    const Case cases[] = {
        {10.7, -0.5, 10, 0},
        {-3.99, 799.999, -3, 799},
        // Beyond what a window can report: held at the bounds, no number at 0.
        {1e300, -1e300, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
        {nan, 2.5, 0, 2},
    };
    Interface root(nullptr);
    for (const Case& c : cases) {
        fakeGlfw::state().cursorX = c.x;
        fakeGlfw::state().cursorY = c.y;
        // No case expects -1, so an output left unwritten shows up as a failure.
        int x = -1;
        int y = -1;
        root.getCursorPos(&x, &y);
        EXPECT_EQ(x, c.wantX) << c.x;
        EXPECT_EQ(y, c.wantY) << c.y;
    }
}

TEST_F(Root, SizeIsTheWindows) {
    // Width and height differ, so swapped outputs would be noticed.
    fakeGlfw::state().width = 1280;
    fakeGlfw::state().height = 720;
    Interface root(nullptr);
    int w = 0;
    int h = 0;
    root.getSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

// Move assignment passes ownership of the cursor: the target takes it, the source's pointer
// becomes null, and only the target's destructor destroys it. The list and selection are replaced
// by the temporary's empty ones, and the flags come along.
TEST_F(Root, AFreshRootHandsItsCursorOverAndItIsDestroyedOnce) {
    auto& destroys = fakeGlfw::state().destroys;
    Probe member;
    GLFWcursor* earlier = nullptr;
    GLFWcursor* fresh = nullptr;
    {
        Interface screenRoot(nullptr);
        // GLFW_ARROW_CURSOR, the shape a new root asks for.
        EXPECT_EQ(fakeGlfw::state().lastShape, 0x36001);
        earlier = screenRoot.cursor;
        screenRoot.addElement(&member);
        // Set directly, so the member counts as selected without a select() call; the assignment
        // below must drop it without a deselect().
        screenRoot.selectedElemIndex = 0;
        {
            Interface temporary(nullptr);
            fresh = temporary.cursor;
            temporary.flag3 = true;
            temporary.cursorType = 0x36002;
            screenRoot = std::move(temporary);
            EXPECT_EQ(temporary.cursor, nullptr);
        }
        // The temporary has just been destroyed. Had it kept its pointer, the cursor now in use by
        // screenRoot would be gone.
        EXPECT_EQ(destroys[fresh], 0);
        EXPECT_EQ(screenRoot.cursor, fresh);
        EXPECT_TRUE(screenRoot.elements.empty());
        EXPECT_EQ(screenRoot.selectedElemIndex, -1);
        EXPECT_TRUE(screenRoot.flag3);
        EXPECT_EQ(screenRoot.cursorType, 0x36002);
        EXPECT_EQ(member.deselects, 0);
    }
    EXPECT_EQ(destroys[fresh], 1);
    // The screen's earlier cursor may be the game's: it is left alone.
    EXPECT_EQ(destroys[earlier], 0);
    // Looking up a count adds its key, so fresh and earlier are both present by now; a size of 2
    // means that no other cursor, not even a null one, was destroyed.
    EXPECT_EQ(destroys.size(), 2u);
}

TEST_F(Root, AssignedToItselfChangesNothing) {
    Interface root(nullptr);
    Probe member;
    root.addElement(&member);
    GLFWcursor* cursor = root.cursor;
    // Source and target are one object here. Taking the cursor and then nulling the source's
    // pointer, as an ordinary move does, would leave the root without it.
    Interface& same = root;
    root = std::move(same);
    EXPECT_EQ(root.cursor, cursor);
    EXPECT_EQ(root.elements.size(), 1u);
}

TEST_F(Root, WithoutGlfwTheRootHoldsNoCursorAndDestroysNone) {
    // Has to be set before the root is built, because the constructor creates the cursor. The
    // empty record at the end shows that a null cursor is not handed to the destroy call either.
    fakeGlfw::state().initialised = false;
    {
        Interface root(nullptr);
        EXPECT_EQ(root.cursor, nullptr);
    }
    EXPECT_TRUE(fakeGlfw::state().destroys.empty());
}

} // namespace

namespace {

// A box assigned from another takes its fields and list; the earlier entries are dropped, and the
// table pointers stay the target's own.
TEST(BoxAssignment, TakesEveryFieldAndDropsTheEarlierEntries) {
    Probe earlier;
    Probe listed;
    kwl::gui::ContentBox target;
    target.addElement(&earlier);
    kwl::gui::ContentBox source;
    source.addElement(&listed);
    // The pointer is copied as it stands, so the target ends up as its own parent; the test only
    // compares it.
    source.parent = &target;
    source.selectedElemIndex = 0;
    source.width = 321;
    source.scrollY = -40;
    source.maxScrollY = 99;
    source.scrollStep = 60;
    source.cursorType = 0x36005;
    target = source;
    EXPECT_EQ(target.elements, (std::vector<kwl::gui::Element*>{&listed}));
    EXPECT_EQ(target.parent, &target);
    EXPECT_EQ(target.selectedElemIndex, 0);
    EXPECT_EQ(target.width, 321);
    EXPECT_EQ(target.scrollY, -40);
    EXPECT_EQ(target.maxScrollY, 99);
    EXPECT_EQ(target.scrollStep, 60);
    EXPECT_EQ(target.cursorType, 0x36005);
    // Entries dropped by the assignment are not notified.
    EXPECT_EQ(earlier.deselects, 0);
    // Still a box: its own slots answer.
    int w = 0;
    int h = 0;
    // Called through the base class so that it goes through the target's own table; the answer 321
    // is the width just copied in.
    static_cast<kwl::gui::Window&>(target).getSize(&w, &h);
    EXPECT_EQ(w, 321);
}

} // namespace
