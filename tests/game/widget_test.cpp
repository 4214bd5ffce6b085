// The plain widgets: their defaults, Brindle's own slots, their run-time names and the game's
// routines working on them.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/gui/text.hpp"
#include "platform/os/type_name.hpp"
#include "standin/gui/button.hpp"
#include "tests/game/fake_glfw.hpp"
#include "tests/game/probe.hpp"

namespace {

using namespace kwl::gui;

TEST(Widgets, DefaultsAreTheGames) {
    const Button button;
    EXPECT_TRUE(button.text.empty());
    EXPECT_TRUE(button.flag1);
    // The flags are joined with "or", so one flag set by default fails the whole expectation.
    EXPECT_FALSE(button.flag2 || button.selected || button.flag3 || button.flag4 || button.flag5 ||
                 button.flag6 || button.flag7);
    // A bitwise "or" of integers is 0 only when each of them is 0, so one check covers all four
    // fields.
    EXPECT_EQ(button.offsetX | button.offsetY | button.alignX | button.alignY, 0);
    EXPECT_EQ(button.width, 100);
    EXPECT_EQ(button.height, 50);
    EXPECT_EQ(button.user, nullptr);
    EXPECT_EQ(button.callback, nullptr);

    const CheckBox check;
    EXPECT_TRUE(check.flag1);
    EXPECT_FALSE(check.flag2 || check.selected || check.flag3 || check.flag4 || check.flag5 || check.flag6 ||
                 check.flag7 || check.checked);
    EXPECT_EQ(check.offsetX | check.offsetY | check.alignX | check.alignY, 0);
    EXPECT_EQ(check.user, nullptr);
    EXPECT_EQ(check.callback, nullptr);

    const Text text;
    EXPECT_TRUE(text.text.empty());
    for (float channel : text.color) {
        EXPECT_EQ(channel, 1.0f);
    }
    EXPECT_EQ(text.size, 1);
    EXPECT_EQ(text.maxWidth, 0);
    EXPECT_FALSE(text.styleFlag1 || text.styleFlag2);

    const Image image;
    EXPECT_EQ(image.quad, nullptr);
    EXPECT_EQ(image.width | image.height | image.offsetX | image.offsetY | image.alignX | image.alignY, 0);

    const ContentBox box;
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.selectedElemIndex, -1);
    EXPECT_EQ(box.width, 100);
    EXPECT_EQ(box.height, 100);
    EXPECT_EQ(box.scrollStep, 20);
    EXPECT_EQ(box.cursorType, 0x36001);
}

// The four setters store what they are given, through the table as the game calls them.
TEST(Widgets, SettersStoreWithoutClamping) {
    Button button;
    CheckBox check;
    Text text;
    Image image;
    ContentBox box;
    // Pairs a widget seen as an Element, through which the setters are called, with a reader of
    // the concrete widget's own fields. A mismatch between the virtual slot and the field it
    // should write thus shows up.
    struct Fields {
        Element* element;
        std::function<std::array<int, 4>()> read; // offsetX, offsetY, alignX, alignY
    };
    const Fields all[] = {
        {&button,
         [&] {
             return std::array{button.offsetX, button.offsetY, button.alignX, button.alignY};
         }},
        {&check,
         [&] {
             return std::array{check.offsetX, check.offsetY, check.alignX, check.alignY};
         }},
        {&text,
         [&] {
             return std::array{text.offsetX, text.offsetY, text.alignX, text.alignY};
         }},
        {&image,
         [&] {
             return std::array{image.offsetX, image.offsetY, image.alignX, image.alignY};
         }},
        {&box,
         [&] {
             return std::array{box.offsetX, box.offsetY, box.alignX, box.alignY};
         }},
    };
    // The four values differ from each other, so a setter that writes a neighbour's field is
    // noticed. The large offset, the negative offset and the alignments 7 and -1 must come back
    // exactly as given.
    for (const Fields& f : all) {
        f.element->setOffsetX(123456);
        f.element->setOffsetY(-6);
        f.element->setAlignX(7);
        f.element->setAlignY(-1);
        // typeid of the dereferenced pointer gives the dynamic type, so a failure names the widget
        // concerned.
        EXPECT_EQ(f.read(), (std::array{123456, -6, 7, -1})) << typeid(*f.element).name();
    }
}

TEST(Widgets, SelectAndDeselect) {
    Button button;
    // Called twice on purpose: select sets the flag and must not toggle it.
    button.select();
    button.select();
    EXPECT_TRUE(button.selected);
    button.deselect();
    EXPECT_FALSE(button.selected);
    CheckBox check;
    check.select();
    EXPECT_TRUE(check.selected);
    check.deselect();
    EXPECT_FALSE(check.selected);

    // For a Text both calls have to do nothing. The object's bytes are copied before them and
    // compared afterwards, which covers every field at once; as both sides come from the same
    // object, padding does not disturb the comparison.
    Text text;
    text.text = "unchanged";
    unsigned char before[sizeof(Text)];
    std::memcpy(before, static_cast<const void*>(&text), sizeof before);
    text.select();
    text.deselect();
    EXPECT_EQ(std::memcmp(before, static_cast<const void*>(&text), sizeof before), 0);
}

// Lives in the unnamed namespace so that the test below can check how such a class is spelled.
class Named : public Text {};

// The game's form of a class name, for Brindle's mirrors and for the game's own classes.
TEST(Widgets, RunTimeNamesHaveTheGamesForm) {
    EXPECT_EQ(brindle::os::className(typeid(Text)), "class kwl::gui::Text");
    EXPECT_EQ(brindle::os::className(typeid(CheckBox)), "class kwl::gui::CheckBox");
    // The stand-in game's classes, as the game's own carry them.
    const gui::Button gameButton;
    // Through a reference to a polymorphic base, typeid gives the object's real class, so the
    // expected name is Button and not Element.
    const gui::Element& gameElement = gameButton;
    EXPECT_EQ(brindle::os::className(typeid(gameElement)), "class gui::Button");
    Named named;
    Element& element = named;
    EXPECT_EQ(brindle::os::className(typeid(element)), "class (anonymous namespace)::Named");
}

// A Brindle button in a Brindle root, clicked through the game's routines.
TEST(Widgets, TheGamesRoutinesDriveABrindleButton) {
    // Reuses one image built on the first call; further calls only set the game base to it again.
    useStandinImage();
    fakeGlfw::reset();
    Interface root(nullptr);
    Button button;
    int clicks = 0;
    // The callback captures nothing, so the counter reaches it through the user pointer.
    button.user = &clicks;
    button.callback = [](void* user) { ++*static_cast<int*>(user); };
    button.offsetX = 10;
    button.offsetY = 20;
    root.addElement(&button);
    // The button's corner is at 10, 20 and its default size is 100 by 50, so it reaches to 110,
    // 70. The cursor at 15, 25 is five units inside that corner in both directions.
    fakeGlfw::state().cursorX = 15;
    fakeGlfw::state().cursorY = 25;
    // The second argument is the action: 1 for the press, 0 for the release. The press must
    // already select the button; the click is counted once the release has followed.
    root.mouseButtonInput(0, 1, 0);
    EXPECT_TRUE(button.selected);
    root.mouseButtonInput(0, 0, 0);
    EXPECT_EQ(clicks, 1);
    int x = 0;
    int y = 0;
    // With both alignments at their default of 0, the position under the root equals the offsets.
    button.getPos(&root, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

} // namespace
