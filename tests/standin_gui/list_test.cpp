// The list operations of roots and boxes, and the root's input routing.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "probe_element.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/interface.hpp"

namespace {

// Runs the same list tests on a root and on a content box, then tests how a root routes input and
// viewports. Probe elements stand in the lists and count what reaches them, so a test can tell
// which element was asked and which was passed over. Selection is kept as an index into the list,
// with -1 for none, and several tests turn on how that index and the list stay in step.
template <typename Container> class ElementList : public testing::Test {
  public:
    Container container;
    gui::ElemContainer& list() { return container; }
    // Read from the concrete container, while the operations go through the shared base.
    int index() const { return container.selectedElemIndex; }
};
using Containers = testing::Types<gui::Interface, gui::ContentBox>;
TYPED_TEST_SUITE(ElementList, Containers);

TYPED_TEST(ElementList, AddTwiceRemoveBoth) {
    ProbeElement a;
    ProbeElement b;
    // The fixture is a template, so its members are found only through this.
    this->list().addElement(&a);
    this->list().addElement(&b);
    this->list().addElement(&a);
    EXPECT_EQ(this->container.elements.size(), 3u);
    // One call removes both entries of a, so the next one finds none and answers false.
    EXPECT_TRUE(this->list().removeElement(&a));
    EXPECT_EQ(this->container.elements, std::vector<gui::Element*>{&b});
    EXPECT_FALSE(this->list().removeElement(&a));
    EXPECT_FALSE(this->list().empty());
}

TYPED_TEST(ElementList, Selection) {
    ProbeElement a;
    ProbeElement b;
    ProbeElement stranger;
    EXPECT_FALSE(this->list().selectElement(nullptr));
    EXPECT_EQ(this->index(), -1);

    this->list().addElement(&a);
    this->list().addElement(&b);
    this->list().addElement(&a);
    // Selecting by pointer finds the first match: a stands at 0 and 2, and the index becomes 0.
    EXPECT_TRUE(this->list().selectElement(&a));
    EXPECT_EQ(this->index(), 0); // the first of its entries
    EXPECT_TRUE(this->list().selectElement(&b));
    EXPECT_EQ(a.deselects, 1);
    // Selecting the selected element again calls its select once more but doesn't deselect it in
    // between.
    EXPECT_TRUE(this->list().selectElement(&b));
    EXPECT_EQ(b.selects, 2);
    EXPECT_EQ(b.deselects, 0);
    // An element outside the list is refused and the selection stays on b at index 1.
    EXPECT_FALSE(this->list().selectElement(&stranger));
    EXPECT_EQ(this->index(), 1);

    // Clearing tells the selected element before the list is emptied, and resets the index.
    this->list().clear();
    EXPECT_EQ(b.deselects, 1);
    EXPECT_EQ(this->index(), -1);
    EXPECT_TRUE(this->list().empty());
}

TYPED_TEST(ElementList, StaleIndexCountsAsNoSelection) {
    ProbeElement a;
    ProbeElement b;
    this->list().addElement(&a);
    this->list().addElement(&b);
    this->list().selectElement(&b);
    this->list().removeElement(&b);
    // Removal leaves the index as it was: 1, while the list now has one entry. Whoever uses the
    // index must check it against the size first, as clear does here; neither probe is deselected.
    EXPECT_EQ(this->index(), 1);
    this->list().clear();
    EXPECT_EQ(b.deselects, 0);
    EXPECT_EQ(a.deselects, 0);
}

TEST(RootInput, FirstTakerIsSelectedAndPressNobodyTakesSelectsNone) {
    gui::Interface root;
    ProbeElement a;
    ProbeElement b;
    ProbeElement c;
    b.takesInput = true;
    c.takesInput = true;
    root.addElement(&a);
    root.addElement(&b);
    root.addElement(&c);

    // The press goes down the list in order: a declines, b takes it and becomes selected, and c is
    // not asked.
    root.mouseButtonInput(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(root.selectedElemIndex, 1);
    EXPECT_EQ(a.presses, 1);
    EXPECT_EQ(c.presses, 0);
    // The root passes itself as the window, so an element in it sees the root's cursor and size.
    EXPECT_EQ(b.lastWindow, static_cast<const gui::Window*>(&root));

    // Keys go to the selected element, so c sees nothing although it would take input.
    root.keyInput(GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
    EXPECT_EQ(b.lastKey, GLFW_KEY_SPACE);
    EXPECT_EQ(c.lastKey, -1);

    b.takesInput = false;
    c.takesInput = false;
    // Now the press finds no taker, which clears the selection and deselects b.
    root.mouseButtonInput(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(root.selectedElemIndex, -1);
    EXPECT_EQ(b.deselects, 1);
}

TEST(RootInput, CursorMoveStopsAtTheFirstTakerAndTakesItsCursor) {
    gui::Interface root;
    ProbeElement a;
    ProbeElement b;
    ProbeElement c;
    b.takesInput = true;
    b.cursor = 0x36004;
    root.addElement(&a);
    root.addElement(&b);
    root.addElement(&c);
    // The element that takes the move decides the root's cursor type; those after it are not
    // asked.
    root.mouseInput(3.5, 4.5);
    EXPECT_EQ(root.cursorType, 0x36004);
    EXPECT_EQ(a.moves, 1);
    EXPECT_EQ(c.moves, 0);
}

TEST(RootWindow, ViewportWithoutFunctionChangesNothing) {
    gui::Interface root;
    const int rect[4] = {1, 2, 3, 4};
    const int offset[2] = {5, 6};
    // With no function set the flag must stay down, since a render loop takes it as the sign to
    // restore the full window.
    root.setViewport(rect, offset);
    EXPECT_FALSE(root.viewportChanged);

    // Static, because a lambda that captures nothing is needed for the conversion to a plain
    // function pointer.
    static int calls = 0;
    root.viewportFn = [](void* user, const int r[4], const int o[2]) {
        EXPECT_EQ(user, reinterpret_cast<void*>(7));
        // 4 + 6: one value from each array shows that both arrive.
        EXPECT_EQ(r[3] + o[1], 10);
        ++calls;
    };
    // A mere marker, compared but not dereferenced.
    root.viewportUser = reinterpret_cast<void*>(7);
    root.setViewport(rect, offset);
    EXPECT_TRUE(root.viewportChanged);
    EXPECT_EQ(calls, 1);
}

} // namespace
