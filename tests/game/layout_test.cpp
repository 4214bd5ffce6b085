// Brindle's mirrors against the stand-in game's own widget classes: every field at the same byte and
// of the same width, and the same base order, so that the game's routines work on either.
#include <cstddef>
#include <functional>

#include <gtest/gtest.h>

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/gui/text.hpp"
#include "game/kwl/options_screen.hpp"
#include "game/kwl/title_screen.hpp"
#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/text.hpp"
#include "tests/game/standin_screens.hpp"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static_assert(sizeof(kwl::gui::Image) == sizeof(gui::Image));
// Each field gets two checks, because its offset alone does not fix its width. A four-byte field
// in front of an eight-byte aligned one could grow to eight bytes into the padding, and nothing
// after it would move.
static_assert(offsetof(kwl::gui::Image, quad) == offsetof(gui::Image, quad));
// For a pointer this compares the pointer's own width; what it points to is a matter for that
// type's own checks. Naming the member through the class needs no object, as sizeof does not
// evaluate it.
static_assert(sizeof(kwl::gui::Image::quad) == sizeof(gui::Image::quad));
// Neighbours of equal width, such as an X and Y pair, could change places without altering any
// size. Only the offset, looked up by name on both sides, shows the swap.
static_assert(offsetof(kwl::gui::Image, offsetX) == offsetof(gui::Image, offsetX));
static_assert(sizeof(kwl::gui::Image::offsetX) == sizeof(gui::Image::offsetX));
static_assert(offsetof(kwl::gui::Image, offsetY) == offsetof(gui::Image, offsetY));
static_assert(sizeof(kwl::gui::Image::offsetY) == sizeof(gui::Image::offsetY));
static_assert(offsetof(kwl::gui::Image, alignX) == offsetof(gui::Image, alignX));
static_assert(sizeof(kwl::gui::Image::alignX) == sizeof(gui::Image::alignX));
static_assert(offsetof(kwl::gui::Image, alignY) == offsetof(gui::Image, alignY));
static_assert(sizeof(kwl::gui::Image::alignY) == sizeof(gui::Image::alignY));
static_assert(offsetof(kwl::gui::Image, width) == offsetof(gui::Image, width));
static_assert(sizeof(kwl::gui::Image::width) == sizeof(gui::Image::width));
static_assert(offsetof(kwl::gui::Image, height) == offsetof(gui::Image, height));
static_assert(sizeof(kwl::gui::Image::height) == sizeof(gui::Image::height));

// The total size catches a field added at the end of one class that no line below names, unless it
// fits into the padding there. A new field therefore needs its own pair of lines as well.
static_assert(sizeof(kwl::gui::Text) == sizeof(gui::Text));
static_assert(offsetof(kwl::gui::Text, text) == offsetof(gui::Text, text));
// Equal width does not prove equal type. Both sides have to use the same string class from the
// same standard library for the game's routines to work on a mirror's text.
static_assert(sizeof(kwl::gui::Text::text) == sizeof(gui::Text::text));
static_assert(offsetof(kwl::gui::Text, offsetX) == offsetof(gui::Text, offsetX));
static_assert(sizeof(kwl::gui::Text::offsetX) == sizeof(gui::Text::offsetX));
static_assert(offsetof(kwl::gui::Text, offsetY) == offsetof(gui::Text, offsetY));
static_assert(sizeof(kwl::gui::Text::offsetY) == sizeof(gui::Text::offsetY));
static_assert(offsetof(kwl::gui::Text, alignX) == offsetof(gui::Text, alignX));
static_assert(sizeof(kwl::gui::Text::alignX) == sizeof(gui::Text::alignX));
static_assert(offsetof(kwl::gui::Text, alignY) == offsetof(gui::Text, alignY));
static_assert(sizeof(kwl::gui::Text::alignY) == sizeof(gui::Text::alignY));
// Should a field be an array, sizeof covers all its elements, so a changed length is noticed here
// as well as a changed element type of another width.
static_assert(offsetof(kwl::gui::Text, color) == offsetof(gui::Text, color));
static_assert(sizeof(kwl::gui::Text::color) == sizeof(gui::Text::color));
static_assert(offsetof(kwl::gui::Text, size) == offsetof(gui::Text, size));
static_assert(sizeof(kwl::gui::Text::size) == sizeof(gui::Text::size));
static_assert(offsetof(kwl::gui::Text, maxWidth) == offsetof(gui::Text, maxWidth));
static_assert(sizeof(kwl::gui::Text::maxWidth) == sizeof(gui::Text::maxWidth));
// Small flags are easy to misplace: one left out can vanish in the padding that follows, with the
// class size and the later fields unchanged. That is why each is checked by itself.
static_assert(offsetof(kwl::gui::Text, styleFlag1) == offsetof(gui::Text, styleFlag1));
static_assert(sizeof(kwl::gui::Text::styleFlag1) == sizeof(gui::Text::styleFlag1));
static_assert(offsetof(kwl::gui::Text, styleFlag2) == offsetof(gui::Text, styleFlag2));
static_assert(sizeof(kwl::gui::Text::styleFlag2) == sizeof(gui::Text::styleFlag2));

// A forwarded member passes just the button's address, so the game's routine finds each field by
// its byte and nothing on the way would notice a wrong one.
static_assert(sizeof(kwl::gui::Button) == sizeof(gui::Button));
static_assert(offsetof(kwl::gui::Button, text) == offsetof(gui::Button, text));
static_assert(sizeof(kwl::gui::Button::text) == sizeof(gui::Button::text));
static_assert(offsetof(kwl::gui::Button, flag1) == offsetof(gui::Button, flag1));
static_assert(sizeof(kwl::gui::Button::flag1) == sizeof(gui::Button::flag1));
static_assert(offsetof(kwl::gui::Button, flag2) == offsetof(gui::Button, flag2));
static_assert(sizeof(kwl::gui::Button::flag2) == sizeof(gui::Button::flag2));
static_assert(offsetof(kwl::gui::Button, selected) == offsetof(gui::Button, selected));
static_assert(sizeof(kwl::gui::Button::selected) == sizeof(gui::Button::selected));
static_assert(offsetof(kwl::gui::Button, flag3) == offsetof(gui::Button, flag3));
static_assert(sizeof(kwl::gui::Button::flag3) == sizeof(gui::Button::flag3));
static_assert(offsetof(kwl::gui::Button, offsetX) == offsetof(gui::Button, offsetX));
static_assert(sizeof(kwl::gui::Button::offsetX) == sizeof(gui::Button::offsetX));
static_assert(offsetof(kwl::gui::Button, offsetY) == offsetof(gui::Button, offsetY));
static_assert(sizeof(kwl::gui::Button::offsetY) == sizeof(gui::Button::offsetY));
static_assert(offsetof(kwl::gui::Button, alignX) == offsetof(gui::Button, alignX));
static_assert(sizeof(kwl::gui::Button::alignX) == sizeof(gui::Button::alignX));
static_assert(offsetof(kwl::gui::Button, alignY) == offsetof(gui::Button, alignY));
static_assert(sizeof(kwl::gui::Button::alignY) == sizeof(gui::Button::alignY));
static_assert(offsetof(kwl::gui::Button, width) == offsetof(gui::Button, width));
static_assert(sizeof(kwl::gui::Button::width) == sizeof(gui::Button::width));
static_assert(offsetof(kwl::gui::Button, height) == offsetof(gui::Button, height));
static_assert(sizeof(kwl::gui::Button::height) == sizeof(gui::Button::height));
static_assert(offsetof(kwl::gui::Button, flag4) == offsetof(gui::Button, flag4));
static_assert(sizeof(kwl::gui::Button::flag4) == sizeof(gui::Button::flag4));
static_assert(offsetof(kwl::gui::Button, flag5) == offsetof(gui::Button, flag5));
static_assert(sizeof(kwl::gui::Button::flag5) == sizeof(gui::Button::flag5));
static_assert(offsetof(kwl::gui::Button, flag6) == offsetof(gui::Button, flag6));
static_assert(sizeof(kwl::gui::Button::flag6) == sizeof(gui::Button::flag6));
static_assert(offsetof(kwl::gui::Button, flag7) == offsetof(gui::Button, flag7));
static_assert(sizeof(kwl::gui::Button::flag7) == sizeof(gui::Button::flag7));
// If user and callback are of equal width, a swap would leave the size as it was and hand one to
// the game as the other; the offsets rule that out.
static_assert(offsetof(kwl::gui::Button, user) == offsetof(gui::Button, user));
static_assert(sizeof(kwl::gui::Button::user) == sizeof(gui::Button::user));
static_assert(offsetof(kwl::gui::Button, callback) == offsetof(gui::Button, callback));
// Compares the width of the field only. A callback type with other parameters but the same width
// would still pass, so its signature has to be kept in step by hand.
static_assert(sizeof(kwl::gui::Button::callback) == sizeof(gui::Button::callback));

// The fields are those of the button without width and height, and with checked added. The part
// from flag4 on may therefore lie elsewhere than in a button, so the button's checks do not carry
// over.
static_assert(sizeof(kwl::gui::CheckBox) == sizeof(gui::CheckBox));
static_assert(offsetof(kwl::gui::CheckBox, text) == offsetof(gui::CheckBox, text));
static_assert(sizeof(kwl::gui::CheckBox::text) == sizeof(gui::CheckBox::text));
static_assert(offsetof(kwl::gui::CheckBox, flag1) == offsetof(gui::CheckBox, flag1));
static_assert(sizeof(kwl::gui::CheckBox::flag1) == sizeof(gui::CheckBox::flag1));
static_assert(offsetof(kwl::gui::CheckBox, flag2) == offsetof(gui::CheckBox, flag2));
static_assert(sizeof(kwl::gui::CheckBox::flag2) == sizeof(gui::CheckBox::flag2));
static_assert(offsetof(kwl::gui::CheckBox, selected) == offsetof(gui::CheckBox, selected));
static_assert(sizeof(kwl::gui::CheckBox::selected) == sizeof(gui::CheckBox::selected));
static_assert(offsetof(kwl::gui::CheckBox, flag3) == offsetof(gui::CheckBox, flag3));
static_assert(sizeof(kwl::gui::CheckBox::flag3) == sizeof(gui::CheckBox::flag3));
static_assert(offsetof(kwl::gui::CheckBox, offsetX) == offsetof(gui::CheckBox, offsetX));
static_assert(sizeof(kwl::gui::CheckBox::offsetX) == sizeof(gui::CheckBox::offsetX));
static_assert(offsetof(kwl::gui::CheckBox, offsetY) == offsetof(gui::CheckBox, offsetY));
static_assert(sizeof(kwl::gui::CheckBox::offsetY) == sizeof(gui::CheckBox::offsetY));
static_assert(offsetof(kwl::gui::CheckBox, alignX) == offsetof(gui::CheckBox, alignX));
static_assert(sizeof(kwl::gui::CheckBox::alignX) == sizeof(gui::CheckBox::alignX));
static_assert(offsetof(kwl::gui::CheckBox, alignY) == offsetof(gui::CheckBox, alignY));
static_assert(sizeof(kwl::gui::CheckBox::alignY) == sizeof(gui::CheckBox::alignY));
static_assert(offsetof(kwl::gui::CheckBox, flag4) == offsetof(gui::CheckBox, flag4));
static_assert(sizeof(kwl::gui::CheckBox::flag4) == sizeof(gui::CheckBox::flag4));
static_assert(offsetof(kwl::gui::CheckBox, flag5) == offsetof(gui::CheckBox, flag5));
static_assert(sizeof(kwl::gui::CheckBox::flag5) == sizeof(gui::CheckBox::flag5));
static_assert(offsetof(kwl::gui::CheckBox, flag6) == offsetof(gui::CheckBox, flag6));
static_assert(sizeof(kwl::gui::CheckBox::flag6) == sizeof(gui::CheckBox::flag6));
static_assert(offsetof(kwl::gui::CheckBox, flag7) == offsetof(gui::CheckBox, flag7));
static_assert(sizeof(kwl::gui::CheckBox::flag7) == sizeof(gui::CheckBox::flag7));
static_assert(offsetof(kwl::gui::CheckBox, user) == offsetof(gui::CheckBox, user));
static_assert(sizeof(kwl::gui::CheckBox::user) == sizeof(gui::CheckBox::user));
static_assert(offsetof(kwl::gui::CheckBox, callback) == offsetof(gui::CheckBox, callback));
static_assert(sizeof(kwl::gui::CheckBox::callback) == sizeof(gui::CheckBox::callback));
// Has no counterpart in the button, so no other group of checks would reveal a wrong place for it.
static_assert(offsetof(kwl::gui::CheckBox, checked) == offsetof(gui::CheckBox, checked));
static_assert(sizeof(kwl::gui::CheckBox::checked) == sizeof(gui::CheckBox::checked));

static_assert(sizeof(kwl::gui::Interface) == sizeof(gui::Interface));
// The offset counts from the start of the whole root, so it also takes in whatever base parts lie
// in front of the field.
static_assert(offsetof(kwl::gui::Interface, elements) == offsetof(gui::Interface, elements));
static_assert(sizeof(kwl::gui::Interface::elements) == sizeof(gui::Interface::elements));
static_assert(offsetof(kwl::gui::Interface, selectedElemIndex) ==
              offsetof(gui::Interface, selectedElemIndex));
static_assert(sizeof(kwl::gui::Interface::selectedElemIndex) == sizeof(gui::Interface::selectedElemIndex));
static_assert(offsetof(kwl::gui::Interface, flag1) == offsetof(gui::Interface, flag1));
static_assert(sizeof(kwl::gui::Interface::flag1) == sizeof(gui::Interface::flag1));
static_assert(offsetof(kwl::gui::Interface, flag2) == offsetof(gui::Interface, flag2));
static_assert(sizeof(kwl::gui::Interface::flag2) == sizeof(gui::Interface::flag2));
static_assert(offsetof(kwl::gui::Interface, flag3) == offsetof(gui::Interface, flag3));
static_assert(sizeof(kwl::gui::Interface::flag3) == sizeof(gui::Interface::flag3));
static_assert(offsetof(kwl::gui::Interface, flag4) == offsetof(gui::Interface, flag4));
static_assert(sizeof(kwl::gui::Interface::flag4) == sizeof(gui::Interface::flag4));
static_assert(offsetof(kwl::gui::Interface, quadMesh) == offsetof(gui::Interface, quadMesh));
static_assert(sizeof(kwl::gui::Interface::quadMesh) == sizeof(gui::Interface::quadMesh));
static_assert(offsetof(kwl::gui::Interface, font) == offsetof(gui::Interface, font));
static_assert(sizeof(kwl::gui::Interface::font) == sizeof(gui::Interface::font));
static_assert(offsetof(kwl::gui::Interface, window) == offsetof(gui::Interface, window));
static_assert(sizeof(kwl::gui::Interface::window) == sizeof(gui::Interface::window));
// As with the button, the function field and its user field are compared by place and width, not
// by the signature they are called with.
static_assert(offsetof(kwl::gui::Interface, viewportFn) == offsetof(gui::Interface, viewportFn));
static_assert(sizeof(kwl::gui::Interface::viewportFn) == sizeof(gui::Interface::viewportFn));
static_assert(offsetof(kwl::gui::Interface, viewportUser) == offsetof(gui::Interface, viewportUser));
static_assert(sizeof(kwl::gui::Interface::viewportUser) == sizeof(gui::Interface::viewportUser));
static_assert(offsetof(kwl::gui::Interface, viewportChanged) == offsetof(gui::Interface, viewportChanged));
static_assert(sizeof(kwl::gui::Interface::viewportChanged) == sizeof(gui::Interface::viewportChanged));
static_assert(offsetof(kwl::gui::Interface, flag5) == offsetof(gui::Interface, flag5));
static_assert(sizeof(kwl::gui::Interface::flag5) == sizeof(gui::Interface::flag5));
static_assert(offsetof(kwl::gui::Interface, flag6) == offsetof(gui::Interface, flag6));
static_assert(sizeof(kwl::gui::Interface::flag6) == sizeof(gui::Interface::flag6));
static_assert(offsetof(kwl::gui::Interface, flag7) == offsetof(gui::Interface, flag7));
static_assert(sizeof(kwl::gui::Interface::flag7) == sizeof(gui::Interface::flag7));
static_assert(offsetof(kwl::gui::Interface, cursorType) == offsetof(gui::Interface, cursorType));
static_assert(sizeof(kwl::gui::Interface::cursorType) == sizeof(gui::Interface::cursorType));
static_assert(offsetof(kwl::gui::Interface, cursor) == offsetof(gui::Interface, cursor));
static_assert(sizeof(kwl::gui::Interface::cursor) == sizeof(gui::Interface::cursor));

// A box has three base parts: Element, Window and ElemContainer. If one of them grew, the fields
// after it would all be off by the same amount; a run of such failures points to the base class
// and not to the fields named.
static_assert(sizeof(kwl::gui::ContentBox) == sizeof(gui::ContentBox));
// The box's Window slots go through this field to reach the root, so a misplaced parent would
// break more than the box's own drawing.
static_assert(offsetof(kwl::gui::ContentBox, parent) == offsetof(gui::ContentBox, parent));
static_assert(sizeof(kwl::gui::ContentBox::parent) == sizeof(gui::ContentBox::parent));
// Named as in the root, but checked again, since a box also has an Element part and its list need
// not lie at the same byte.
static_assert(offsetof(kwl::gui::ContentBox, elements) == offsetof(gui::ContentBox, elements));
static_assert(sizeof(kwl::gui::ContentBox::elements) == sizeof(gui::ContentBox::elements));
static_assert(offsetof(kwl::gui::ContentBox, selectedElemIndex) ==
              offsetof(gui::ContentBox, selectedElemIndex));
static_assert(sizeof(kwl::gui::ContentBox::selectedElemIndex) == sizeof(gui::ContentBox::selectedElemIndex));
static_assert(offsetof(kwl::gui::ContentBox, flag1) == offsetof(gui::ContentBox, flag1));
static_assert(sizeof(kwl::gui::ContentBox::flag1) == sizeof(gui::ContentBox::flag1));
static_assert(offsetof(kwl::gui::ContentBox, flag2) == offsetof(gui::ContentBox, flag2));
static_assert(sizeof(kwl::gui::ContentBox::flag2) == sizeof(gui::ContentBox::flag2));
static_assert(offsetof(kwl::gui::ContentBox, flag3) == offsetof(gui::ContentBox, flag3));
static_assert(sizeof(kwl::gui::ContentBox::flag3) == sizeof(gui::ContentBox::flag3));
static_assert(offsetof(kwl::gui::ContentBox, flag4) == offsetof(gui::ContentBox, flag4));
static_assert(sizeof(kwl::gui::ContentBox::flag4) == sizeof(gui::ContentBox::flag4));
static_assert(offsetof(kwl::gui::ContentBox, width) == offsetof(gui::ContentBox, width));
static_assert(sizeof(kwl::gui::ContentBox::width) == sizeof(gui::ContentBox::width));
static_assert(offsetof(kwl::gui::ContentBox, height) == offsetof(gui::ContentBox, height));
static_assert(sizeof(kwl::gui::ContentBox::height) == sizeof(gui::ContentBox::height));
static_assert(offsetof(kwl::gui::ContentBox, offsetX) == offsetof(gui::ContentBox, offsetX));
static_assert(sizeof(kwl::gui::ContentBox::offsetX) == sizeof(gui::ContentBox::offsetX));
static_assert(offsetof(kwl::gui::ContentBox, offsetY) == offsetof(gui::ContentBox, offsetY));
static_assert(sizeof(kwl::gui::ContentBox::offsetY) == sizeof(gui::ContentBox::offsetY));
static_assert(offsetof(kwl::gui::ContentBox, alignX) == offsetof(gui::ContentBox, alignX));
static_assert(sizeof(kwl::gui::ContentBox::alignX) == sizeof(gui::ContentBox::alignX));
static_assert(offsetof(kwl::gui::ContentBox, alignY) == offsetof(gui::ContentBox, alignY));
static_assert(sizeof(kwl::gui::ContentBox::alignY) == sizeof(gui::ContentBox::alignY));
static_assert(offsetof(kwl::gui::ContentBox, scrollX) == offsetof(gui::ContentBox, scrollX));
static_assert(sizeof(kwl::gui::ContentBox::scrollX) == sizeof(gui::ContentBox::scrollX));
static_assert(offsetof(kwl::gui::ContentBox, scrollY) == offsetof(gui::ContentBox, scrollY));
static_assert(sizeof(kwl::gui::ContentBox::scrollY) == sizeof(gui::ContentBox::scrollY));
static_assert(offsetof(kwl::gui::ContentBox, maxScrollX) == offsetof(gui::ContentBox, maxScrollX));
static_assert(sizeof(kwl::gui::ContentBox::maxScrollX) == sizeof(gui::ContentBox::maxScrollX));
static_assert(offsetof(kwl::gui::ContentBox, maxScrollY) == offsetof(gui::ContentBox, maxScrollY));
static_assert(sizeof(kwl::gui::ContentBox::maxScrollY) == sizeof(gui::ContentBox::maxScrollY));
// The two dragging fields are checked one by one, because a mirror that merged or dropped one
// could still end at the same size through padding.
static_assert(offsetof(kwl::gui::ContentBox, draggingScrollX) == offsetof(gui::ContentBox, draggingScrollX));
static_assert(sizeof(kwl::gui::ContentBox::draggingScrollX) == sizeof(gui::ContentBox::draggingScrollX));
static_assert(offsetof(kwl::gui::ContentBox, draggingScrollY) == offsetof(gui::ContentBox, draggingScrollY));
static_assert(sizeof(kwl::gui::ContentBox::draggingScrollY) == sizeof(gui::ContentBox::draggingScrollY));
static_assert(offsetof(kwl::gui::ContentBox, flag5) == offsetof(gui::ContentBox, flag5));
static_assert(sizeof(kwl::gui::ContentBox::flag5) == sizeof(gui::ContentBox::flag5));
static_assert(offsetof(kwl::gui::ContentBox, flag6) == offsetof(gui::ContentBox, flag6));
static_assert(sizeof(kwl::gui::ContentBox::flag6) == sizeof(gui::ContentBox::flag6));
// Alignment can hide a mistake just before a wider field. If four one-byte flags stood in front of
// a four-byte field, three flags and a byte of padding would leave that field where it was.
static_assert(offsetof(kwl::gui::ContentBox, dragOffset) == offsetof(gui::ContentBox, dragOffset));
static_assert(sizeof(kwl::gui::ContentBox::dragOffset) == sizeof(gui::ContentBox::dragOffset));
static_assert(offsetof(kwl::gui::ContentBox, scrollStep) == offsetof(gui::ContentBox, scrollStep));
static_assert(sizeof(kwl::gui::ContentBox::scrollStep) == sizeof(gui::ContentBox::scrollStep));
static_assert(offsetof(kwl::gui::ContentBox, viewportChanged) == offsetof(gui::ContentBox, viewportChanged));
static_assert(sizeof(kwl::gui::ContentBox::viewportChanged) == sizeof(gui::ContentBox::viewportChanged));
// Flag numbers count within one class. The same number in another widget says nothing about the
// place of this one, so each class lists its own.
static_assert(offsetof(kwl::gui::ContentBox, flag7) == offsetof(gui::ContentBox, flag7));
static_assert(sizeof(kwl::gui::ContentBox::flag7) == sizeof(gui::ContentBox::flag7));
static_assert(offsetof(kwl::gui::ContentBox, flag8) == offsetof(gui::ContentBox, flag8));
static_assert(sizeof(kwl::gui::ContentBox::flag8) == sizeof(gui::ContentBox::flag8));
static_assert(offsetof(kwl::gui::ContentBox, flag9) == offsetof(gui::ContentBox, flag9));
static_assert(sizeof(kwl::gui::ContentBox::flag9) == sizeof(gui::ContentBox::flag9));
static_assert(offsetof(kwl::gui::ContentBox, cursorType) == offsetof(gui::ContentBox, cursorType));
static_assert(sizeof(kwl::gui::ContentBox::cursorType) == sizeof(gui::ContentBox::cursorType));

namespace {

// Converting to Base moves the pointer to that part of the object, and the distance in bytes from
// the object's start is the offset. With a first base of 8 bytes and a second one right behind it,
// the second would give 8. Base has to be named by the caller; Whole is deduced.
template <class Base, class Whole> std::ptrdiff_t baseOffset(Whole& whole) {
    return reinterpret_cast<const char*>(static_cast<Base*>(&whole)) - reinterpret_cast<const char*>(&whole);
}

} // namespace

// The game reaches a root's list and a box's window and list through their base parts.
TEST(MirrorLayout, BasePartsSitWhereTheGamesDo) {
    // Real objects are built because the conversion to a base needs an address to start from. No
    // slot is called on them.
    kwl::gui::Interface root(nullptr);
    gui::Interface gameRoot(nullptr);
    // Listing the bases in another order could leave the total size the same, while a pointer to
    // the Window part would then lead to another part's table. The offsets show that.
    EXPECT_EQ((baseOffset<kwl::gui::Window>(root)), (baseOffset<gui::Window>(gameRoot)));
    EXPECT_EQ((baseOffset<kwl::gui::ElemContainer>(root)), (baseOffset<gui::ElemContainer>(gameRoot)));
    // The box is checked apart from the root because its Element part comes in addition, which can
    // move the other two.
    kwl::gui::ContentBox box;
    gui::ContentBox gameBox;
    EXPECT_EQ((baseOffset<kwl::gui::Element>(box)), (baseOffset<gui::Element>(gameBox)));
    EXPECT_EQ((baseOffset<kwl::gui::Window>(box)), (baseOffset<gui::Window>(gameBox)));
    EXPECT_EQ((baseOffset<kwl::gui::ElemContainer>(box)), (baseOffset<gui::ElemContainer>(gameBox)));
}

// The members of the game's two screens that Brindle changes: each at the stand-in's byte and of the
// stand-in's width, so that the detours reach the game's own root, box and button.
TEST(MirrorLayout, ScreenMembersSitWhereTheGamesDo) {
    struct Row {
        const char* member;
        std::size_t offset;
        std::size_t size;
        standinScreens::Member game;
    };
    const Row rows[] = {
        {"TitleScreen::root", offsetof(kwl::TitleScreen, root), sizeof(kwl::TitleScreen::root),
         standinScreens::titleRoot()},
        {"OptionsScreen::contentBox", offsetof(kwl::OptionsScreen, contentBox),
         sizeof(kwl::OptionsScreen::contentBox), standinScreens::optionsContentBox()},
        {"OptionsScreen::videoLinkButton", offsetof(kwl::OptionsScreen, videoLinkButton),
         sizeof(kwl::OptionsScreen::videoLinkButton), standinScreens::optionsLinkButton()},
    };
    // The checks do not stop at the first failure, and the member's name is added to the message,
    // so one run lists each member that is out of place.
    for (const Row& row : rows) {
        EXPECT_EQ(row.offset, row.game.offset) << row.member;
        EXPECT_EQ(row.size, row.game.size) << row.member;
    }
}

namespace {

// Records which of its slots ran, by the slot's number in the game's order.
class SlotProbe : public kwl::gui::Element, public kwl::gui::Window, public kwl::gui::ElemContainer {
  public:
    // The number is the slot's place in the table, which the declarations in kwl::gui::Element
    // decide. The order of the overrides in this class has no influence on it.
    void render(const kwl::gui::Window*) override { ran = 0; }
    void setAlignX(int) override { ran = 1; }
    void setAlignY(int) override { ran = 2; }
    void setOffsetX(int) override { ran = 3; }
    void setOffsetY(int) override { ran = 4; }
    void getPos(const kwl::gui::Window*, int*, int*) override { ran = 5; }
    void getSize(const kwl::gui::Window*, int*, int*) override { ran = 6; }
    // Assigns and returns in one step; the number is not 0, so the answer is true. The test looks
    // only at ran.
    bool mouseInput(const kwl::gui::Window*, double, double) override { return (ran = 7); }
    bool scrollInput(const kwl::gui::Window*, double, double) override { return (ran = 8); }
    bool mouseButtonInput(const kwl::gui::Window*, int, int, int) override { return (ran = 9); }
    bool keyInput(const kwl::gui::Window*, int, int, int, int) override { return (ran = 10); }
    bool inputSlot11(kwl::gui::SlotArg, kwl::gui::SlotArg, kwl::gui::SlotArg) override { return (ran = 11); }
    bool inputSlot12(kwl::gui::SlotArg, kwl::gui::SlotArg, kwl::gui::SlotArg) override { return (ran = 12); }
    void select() override { ran = 13; }
    void deselect() override { ran = 14; }
    int getCursorType() override { return ran = 15; }

    // The comma stores the number first and then yields the null pointer that is returned. Slot 0
    // is a real result here, which is why the counters start at -1.
    kwl::QuadMesh* getQuadMesh() const override { return ranWindow = 0, nullptr; }
    kwl::FontRenderer* getFontRenderer() const override { return ranWindow = 1, nullptr; }
    void* windowSlot2(kwl::gui::SlotArg, kwl::gui::SlotArg, kwl::gui::SlotArg) const override {
        return ranWindow = 2, nullptr;
    }
    void getCursorPos(int*, int*) const override { ranWindow = 3; }
    // Shares its name with slot 6 of the Element part, but takes two pointers and is const, so it
    // overrides the Window slot and leaves the other alone.
    void getSize(int*, int*) const override { ranWindow = 4; }
    void setViewport(const int*, const int*) const override { ranWindow = 5; }

    // The list slots count from 0 again, because ElemContainer has a table of its own.
    void addElement(kwl::gui::Element*) override { ranList = 0; }
    bool removeElement(kwl::gui::Element*) override { return (ranList = 1); }
    bool selectElement(kwl::gui::Element*) override { return (ranList = 2); }
    void clear() override { ranList = 3; }
    bool empty() override { return (ranList = 4); }

    // Starts at -1, which is no slot, so a first call that lands nowhere fails at slot 0. Each
    // base part has its own counter: a call that strays into another part's table leaves this one
    // unchanged and fails as well.
    int ran = -1;
    // Mutable because the Window slots are const and still have to leave their mark.
    mutable int ranWindow = -1;
    int ranList = -1;
};

} // namespace

// The game calls a mirror's slots through its own class, by position: each call must land in the
// slot of the same number.
TEST(MirrorLayout, TheGamesSlotsLandInTheMirrorsOfTheSameNumber) {
    SlotProbe probe;
    // How the game sees the object: its own classes at the same places.
    auto* e = reinterpret_cast<gui::Element*>(static_cast<kwl::gui::Element*>(&probe));
    // The inner cast must come first: it moves the pointer to the Window part. Reinterpreting
    // &probe directly would keep the start of the whole object, and the calls would go through
    // another part's table.
    auto* w = reinterpret_cast<const gui::Window*>(static_cast<kwl::gui::Window*>(&probe));
    auto* list = reinterpret_cast<gui::ElemContainer*>(static_cast<kwl::gui::ElemContainer*>(&probe));
    int x = 0;
    int y = 0;
    // Only there to give setViewport something to point at; the probe does not read its arguments.
    const int rect[4] = {};
    const int offset[2] = {};
    const std::function<void()> elementSlots[] = {
        [&] { e->render(w); },
        [&] { e->setAlignX(1); },
        [&] { e->setAlignY(1); },
        [&] { e->setOffsetX(1); },
        [&] { e->setOffsetY(1); },
        [&] { e->getPos(w, &x, &y); },
        [&] { e->getSize(w, &x, &y); },
        [&] { e->mouseInput(w, 1, 2); },
        [&] { e->scrollInput(w, 1, 2); },
        [&] { e->mouseButtonInput(w, 0, 1, 0); },
        [&] { e->keyInput(w, 65, 30, 1, 0); },
        [&] { e->inputSlot11(w, 65); },
        [&] { e->inputSlot12(w, 0, 1); },
        [&] { e->select(); },
        [&] { e->deselect(); },
        [&] { e->getCursorType(); },
    };
    // Runs once for each of the 16 entries above. Suppose the mirror gained a slot in front of
    // select: call 13 would reach the newcomer, ran would still be 12 from the call before, and
    // the check would fail at 13.
    for (int slot = 0; slot < 16; ++slot) {
        elementSlots[slot]();
        EXPECT_EQ(probe.ran, slot);
    }
    const std::function<void()> windowSlots[] = {
        [&] { w->getQuadMesh(); },   [&] { w->getFontRenderer(); },
        [&] { w->windowSlot2(); },   [&] { w->getCursorPos(&x, &y); },
        [&] { w->getSize(&x, &y); }, [&] { w->setViewport(rect, offset); },
    };
    // Six entries, compared with the Window part's own counter, so a call that went to the Element
    // table would not be mistaken for a hit.
    for (int slot = 0; slot < 6; ++slot) {
        windowSlots[slot]();
        EXPECT_EQ(probe.ranWindow, slot);
    }
    // The probe is handed to its own list as the element, which is enough because the overrides
    // store nothing but their number.
    const std::function<void()> listSlots[] = {
        [&] { list->addElement(e); }, [&] { list->removeElement(e); }, [&] { list->selectElement(e); },
        [&] { list->clear(); },       [&] { list->empty(); },
    };
    // The bound has to follow the array above: a slot added there is not tested until the count
    // grows with it.
    for (int slot = 0; slot < 5; ++slot) {
        listSlots[slot]();
        EXPECT_EQ(probe.ranList, slot);
    }
}
