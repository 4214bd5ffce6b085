// Byte positions through which Brindle reaches the game's objects.
#include <gtest/gtest.h>

#include "standin/options_screen.hpp"
#include "standin/title_screen.hpp"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// These positions are checked while compiling: a member added or resized ahead of one of them
// stops the build.
static_assert(offsetof(TitleScreen, root) == 464);
static_assert(offsetof(OptionsScreen, box) + offsetof(gui::ContentBox, elements) == 448);
static_assert(offsetof(OptionsScreen, box) + offsetof(gui::ContentBox, elements) + sizeof(void*) == 456);
static_assert(offsetof(OptionsScreen, box) + offsetof(gui::ContentBox, maxScrollY) == 516);
// Within the button, width lies 52 bytes after text (2548 - 2496) and callback 72 bytes after it
// (2568 - 2496).
static_assert(offsetof(OptionsScreen, credits) + offsetof(gui::Button, text) == 2496);
static_assert(offsetof(OptionsScreen, credits) + offsetof(gui::Button, width) == 2548);
static_assert(offsetof(OptionsScreen, credits) + offsetof(gui::Button, callback) == 2568);
static_assert(offsetof(StateManager, window) == 24);

namespace {

// Gives the byte distance from an object to its Base part. offsetof cannot name a base class, so
// the cast does the adjustment, and it needs a real object because a null pointer would stay null.
template <class Base, class Whole> std::ptrdiff_t baseOffset(Whole& whole) {
    return reinterpret_cast<const char*>(static_cast<Base*>(&whole)) - reinterpret_cast<const char*>(&whole);
}

} // namespace

// The container parts: the title screen's root at 464 + 8 = 472, the options box's at 416 + 16 = 432.
TEST(ScreenLayout, ContainerPartsSitWhereBrindleAddsElements) {
    gui::Interface root(nullptr);
    EXPECT_EQ(offsetof(TitleScreen, root) + baseOffset<gui::ElemContainer>(root), 472u);
    gui::ContentBox box;
    EXPECT_EQ(offsetof(OptionsScreen, box) + baseOffset<gui::ElemContainer>(box), 432u);
}
