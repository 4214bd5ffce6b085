// Buttons, check boxes, sliders and text inputs driven through their slots with a fake window.
#include <string>

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "fake_window.hpp"
#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/slider.hpp"
#include "standin/gui/text_input.hpp"

namespace {

// Drives widgets the way a window would: a test puts the fake cursor somewhere, sends presses,
// releases, moves or keys, and checks the answer, the widget's state and what its callback got.
// The widgets read the cursor from the window, so it has to be set before the event is sent. A
// click takes two events, a press and a release, while keys act on the press and need the widget
// to be selected or focused first.
constexpr int left = GLFW_MOUSE_BUTTON_LEFT;

// Counts clicks through the callback's user pointer, so the object must outlive the button's use
// of it.
struct Clicks {
    int count = 0;
    static void onClick(void* user) { ++static_cast<Clicks*>(user)->count; }
};

// The button covers x from 10 to 210 and y from 20 to 52.
struct ButtonInWindow : testing::Test {
    FakeWindow window;
    gui::Button button;
    Clicks clicks;
    ButtonInWindow() {
        button.offsetX = 10;
        button.offsetY = 20;
        button.width = 200;
        button.height = 32;
        button.user = &clicks;
        button.callback = &Clicks::onClick;
    }
    void cursorAt(int x, int y) {
        window.cursorX = x;
        window.cursorY = y;
    }
    gui::Element& element() { return button; }
};

TEST_F(ButtonInWindow, ClickInsideCallsOnce) {
    cursorAt(50, 30);
    EXPECT_TRUE(element().mouseButtonInput(&window, left, GLFW_PRESS, 0));
    // The press merely arms the button; the callback waits for the release.
    EXPECT_EQ(clicks.count, 0);
    EXPECT_TRUE(element().mouseButtonInput(&window, left, GLFW_RELEASE, 0));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(element().mouseButtonInput(&window, left, GLFW_RELEASE, 0)); // no second release
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(ButtonInWindow, PressAndReleaseMustBothBeInside) {
    cursorAt(5, 30); // left of the button
    EXPECT_FALSE(element().mouseButtonInput(&window, left, GLFW_PRESS, 0));
    cursorAt(50, 30);
    // The release is inside, but no press inside came before it.
    EXPECT_FALSE(element().mouseButtonInput(&window, left, GLFW_RELEASE, 0));
    EXPECT_TRUE(element().mouseButtonInput(&window, left, GLFW_PRESS, 0));
    // The lower edge is exclusive: 20 + 32 = 52 is already outside.
    cursorAt(50, 52); // just below
    EXPECT_FALSE(element().mouseButtonInput(&window, left, GLFW_RELEASE, 0));
    cursorAt(50, 30);
    EXPECT_FALSE(element().mouseButtonInput(&window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0));
    EXPECT_FALSE(element().mouseButtonInput(&window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0));
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(ButtonInWindow, KeysAndGamepadActivateOnlyWhenSelected) {
    // Refused because the button is not selected yet.
    EXPECT_FALSE(element().keyInput(&window, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0));
    element().select();
    EXPECT_FALSE(element().keyInput(&window, GLFW_KEY_ENTER, 0, GLFW_RELEASE, 0));
    EXPECT_FALSE(element().keyInput(&window, GLFW_KEY_A, 0, GLFW_PRESS, 0));
    EXPECT_TRUE(element().keyInput(&window, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0));
    EXPECT_TRUE(element().keyInput(&window, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0));
    EXPECT_TRUE(element().inputSlot12(&window, GLFW_GAMEPAD_BUTTON_A, GLFW_PRESS));
    // Enter, Space and the gamepad button each fire at once, on the press; the release and the
    // other key add nothing.
    EXPECT_EQ(clicks.count, 3);
    EXPECT_FALSE(element().mouseInput(&window, 50, 30));
    EXPECT_FALSE(element().scrollInput(&window, 0, 1));
}

TEST_F(ButtonInWindow, DestructorBodyDropsTheCallback) {
    // Runs the destructor's body on an object that lives on, so its fields can still be read. The
    // fixture destroys the button afterwards.
    gui::buttonDestroy(&button);
    EXPECT_EQ(button.callback, nullptr);
    EXPECT_EQ(button.user, nullptr);
}

TEST(Placement, AlignmentInTheWindow) {
    // The window's size is asked only where it counts: from the right, the centre or the bottom.
    struct Case {
        int alignX, alignY, offsetX, offsetY, x, y;
        bool sizeAsked;
    };
    // Along x, 1 counts from the right, 800 - 200 - 42 = 558, and 2 from the centre, (800 - 200) /
    // 2 = 300. Along y, 1 counts from the bottom, 600 - 32 - 6 = 562.
    const Case cases[] = {
        {0, 0, 5, 25, 5, 25, false},  {1, 0, -42, 0, 800 - 200 - 42, 0, true},
        {2, 0, 0, 12, 300, 12, true}, {0, 1, 42, -6, 42, 600 - 32 - 6, true},
        {7, 9, 3, 4, 3, 4, false}, // unknown values count from the top left
    };
    for (const Case& c : cases) {
        // A new window for each case, so that its count of size queries starts at zero.
        FakeWindow window;
        gui::Button b;
        gui::Element& e = b;
        b.width = 200;
        b.height = 32;
        e.setAlignX(c.alignX);
        e.setAlignY(c.alignY);
        e.setOffsetX(c.offsetX);
        e.setOffsetY(c.offsetY);
        int x = 0;
        int y = 0;
        e.getPos(&window, &x, &y);
        EXPECT_EQ(x, c.x) << c.alignX;
        EXPECT_EQ(y, c.y) << c.alignY;
        EXPECT_EQ(window.sizeQueries > 0, c.sizeAsked) << c.alignX << ", " << c.alignY;
    }
}

TEST(CheckBoxInput, ClickTogglesAndReportsTheNewState) {
    FakeWindow window;
    gui::CheckBox box;
    box.text = "Auto-Update";
    // Static, so that the callback can reach it without a capture, which a plain function pointer
    // doesn't allow.
    static std::vector<bool> reported;
    box.callback = [](void* user, bool checked) {
        EXPECT_EQ(user, nullptr);
        reported.push_back(checked);
    };
    int width = 0;
    int height = 0;
    box.getSize(&window, &width, &height);
    // The label adds 11 characters of 12 pixels to the 16 + 6 before it, 154 in all, so a cursor
    // at x = 100 is on the label.
    EXPECT_EQ(width, 16 + 6 + 11 * 12);
    EXPECT_EQ(height, 16);

    window.cursorX = 100; // on the label
    window.cursorY = 8;
    gui::Element& e = box;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(e.mouseButtonInput(&window, left, GLFW_PRESS, 0));
        EXPECT_TRUE(e.mouseButtonInput(&window, left, GLFW_RELEASE, 0));
    }
    // The callback gets the state after the toggle: checked by the first click, unchecked by the
    // second.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    e.select();
    EXPECT_TRUE(e.keyInput(&window, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0));
    // Two clicks had brought it back to unchecked, so the key checks it again.
    EXPECT_TRUE(box.checked);
}

TEST(ImageWithoutQuad, DrawsNothingAndTakesNoInput) {
    FakeWindow window;
    gui::Image image;
    gui::Element& e = image;
    // Has to cope with the null quad; the fake window has no mesh to offer either.
    e.render(&window);
    EXPECT_FALSE(e.mouseButtonInput(&window, left, GLFW_PRESS, 0));
    EXPECT_EQ(e.getCursorType(), GLFW_ARROW_CURSOR);
}

TEST(SliderInput, DragAndArrowKeys) {
    FakeWindow window;
    gui::Slider slider;
    slider.offsetX = 100;
    slider.offsetY = 100;
    slider.width = 208; // 200 pixels of travel for the knob
    // Starts outside the slider's range, so a callback that didn't run is noticed.
    static float last = -1;
    slider.callback = [](void*, float v) { last = v; };
    gui::Element& e = slider;

    // With 208 pixels for 200 of travel the knob is 8 wide, and its centre starts 4 in: (154 - 100
    // - 4) / 200 = 0.25.
    window.cursorX = 100 + 4 + 50;
    window.cursorY = 110;
    // The press sets the value at once and starts the drag.
    EXPECT_TRUE(e.mouseButtonInput(&window, left, GLFW_PRESS, 0));
    EXPECT_FLOAT_EQ(last, 0.25f);
    window.cursorX = 1000; // past the end: the top of the range
    // The arguments are 0, yet the value goes to the top: the slider follows the window's cursor
    // and clamps the result to 1.
    EXPECT_TRUE(e.mouseInput(&window, 0, 0));
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    EXPECT_TRUE(e.mouseButtonInput(&window, left, GLFW_RELEASE, 0));
    // The release ended the drag, so moves are no longer taken.
    EXPECT_FALSE(e.mouseInput(&window, 0, 0));

    e.select();
    EXPECT_TRUE(e.keyInput(&window, GLFW_KEY_LEFT, 0, GLFW_PRESS, 0));
    // One arrow key press is a step of 0.05 down from 1.
    EXPECT_FLOAT_EQ(slider.value, 0.95f);
}

TEST(TextInputEditing, FocusCharactersBackspace) {
    FakeWindow window;
    gui::TextInput input;
    static std::string last;
    input.callback = [](void*, const std::string& v) { last = v; };
    gui::Element& e = input;
    EXPECT_FALSE(e.inputSlot11(&window, 'a')); // not focused
    window.cursorX = 10;
    window.cursorY = 10;
    // The press inside the field gives it the focus, without which characters are refused.
    EXPECT_TRUE(e.mouseButtonInput(&window, left, GLFW_PRESS, 0));
    for (unsigned c : {'h', 'i', '!'}) {
        EXPECT_TRUE(e.inputSlot11(&window, c));
    }
    EXPECT_FALSE(e.inputSlot11(&window, 0xE9)); // not in the font
    // Removes the last character, the '!', and reports the shortened value to the callback.
    EXPECT_TRUE(e.keyInput(&window, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0));
    EXPECT_EQ(input.value, "hi");
    EXPECT_EQ(last, "hi");
    // Enter is taken and ends the editing by dropping the focus; the value stays.
    EXPECT_TRUE(e.keyInput(&window, GLFW_KEY_ENTER, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(input.focused);
}

} // namespace
