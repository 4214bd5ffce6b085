// BetterText and Counter as the game sees them: their slots against a game image whose routines
// record what reaches them (the one-line text routine, the position routines) and answer as a game
// would (a font of 8 x 8 cells, texts at (100, 50)).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/addresses.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/routines.hpp"
#include "game/render/font_renderer.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_image.hpp"
#include "ui/widgets/better_text.hpp"
#include "ui/widgets/counter.hpp"

namespace {

// One call of the text routine as drawText received it. The defaulted comparison lets a test check
// the lines, their places and their order in one EXPECT_EQ.
struct Drawn {
    std::string line;
    int x;
    int y;
    bool wrapped;
    bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> drawn;
std::vector<const kwl::gui::Element*> placed; // objects the game was asked to place
// buttonPos copies the offsets here during the call, so a test can check them without touching the
// element again, which may be gone by then.
int placedButtonX = 0;
int placedButtonY = 0;

void drawText(const kwl::gui::Text*, const kwl::gui::Window*, const std::string& line, int x, int y,
              bool flag) {
    drawn.push_back({line, x, y, flag});
}
// The answer is fixed and ignores the text's own offsets, so the expected places in the tests are
// 100 and 50 plus what the widget adds.
void textPos(const kwl::gui::Text* self, const kwl::gui::Window*, int* x, int* y) {
    placed.push_back(self);
    *x = 100;
    *y = 50;
}
void buttonPos(const kwl::gui::Button* self, const kwl::gui::Window*, int* x, int* y) {
    placed.push_back(self);
    placedButtonX = self->offsetX;
    placedButtonY = self->offsetY;
    *x = self->offsetX;
    *y = self->offsetY;
}
void imagePos(const kwl::gui::Image* self, const kwl::gui::Window*, int* x, int* y) {
    placed.push_back(self);
    *x = *y = 0;
}
void buttonDestroy(kwl::gui::Button*) {}
kwl::FontRenderer* rootFont(const kwl::gui::Interface* self) {
    return self->font;
}
// The 8 x 8 cell is the base of the tests' sums: five letters at size 1 take 40 pixels.
void makeFont(kwl::FontRenderer* self) {
    self->texture = nullptr;
    self->shader = nullptr;
    self->charWidth = 8;
    self->charHeight = 8;
}

void useGameImage() {
    // Built on the first call and never deleted, so the jumps stay valid for widgets and fixtures
    // of later tests.
    static brindle::test::GameImage* image = [] {
        auto* made = new brindle::test::GameImage();
        namespace r = brindle::routines;
        made->placeJump(r::text::drawText.offset, reinterpret_cast<const void*>(&drawText));
        made->placeJump(r::text::getPos.offset, reinterpret_cast<const void*>(&textPos));
        made->placeJump(r::button::getPos.offset, reinterpret_cast<const void*>(&buttonPos));
        made->placeJump(r::button::destroy.offset, reinterpret_cast<const void*>(&buttonDestroy));
        made->placeJump(r::image::getPos.offset, reinterpret_cast<const void*>(&imagePos));
        made->placeJump(r::root::getFontRenderer.offset, reinterpret_cast<const void*>(&rootFont));
        made->placeJump(r::fontRenderer::construct.offset, reinterpret_cast<const void*>(&makeFont));
        // Sealed after the last jump is placed and before anything runs through the image.
        made->seal();
        return made;
    }();
    brindle::setGameBase(image->base());
}

// Points gameBase at the image before the fixture's members call into it.
struct UsesGameImage {
    UsesGameImage() { useGameImage(); }
};

// Base classes are constructed before members, so gameBase is set by the time root and font are
// built. Moving useGameImage() into SetUp would be too late for them.
class Widgets : public testing::Test, UsesGameImage {
  protected:
    void SetUp() override {
        // The records are globals that outlive a test; without clearing, a test would see the
        // calls of the one before.
        drawn.clear();
        placed.clear();
        // font is declared after root, so the two are joined here, once both exist. rootFont hands
        // this pointer back.
        root.font = &font;
    }

    kwl::gui::Interface root{nullptr};
    kwl::FontRenderer font;
    const kwl::gui::Window* w = &root;
};

TEST_F(Widgets, WrappedTextDrawsEachLineThroughTheGameAtItsOwnPlace) {
    BetterText text;
    text.text = "hello world";
    // Room for five cells of 8 pixels, so "hello" just fits. Lines are 12 pixels apart, which
    // gives y = 50, 62 and 74.
    text.maxWidth = 40;
    text.render(w);
    EXPECT_EQ(drawn,
              (std::vector<Drawn>{{"hello", 100, 50, true}, {"worl", 100, 62, true}, {"d", 100, 74, true}}));
    // One entry for three lines: the position is asked for once per render, and the line offsets
    // are added to it.
    EXPECT_EQ(placed, (std::vector<const kwl::gui::Element*>{&text})) << "the position comes from slot 5";
    int width = 0;
    int height = 0;
    text.getSize(w, &width, &height);
    // 48 is six cells, one more than maxWidth holds; 36 is three lines of 12.
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 36);
}

TEST_F(Widgets, WrappedTextScalesTheFontsCellAndAligns) {
    BetterText text;
    text.text = "abcd";
    text.size = 2; // 16 x 16 cells, 24-pixel lines
    text.maxWidth = 40;
    text.alignX = kwl::gui::alignCentre;
    text.render(w);
    // Two 16-pixel cells fit in 40, a third would need 48. Each x is 100 + 40 / 2 = 120 whatever
    // the line's length, so it is the middle of the box and not a line's left edge. The empty
    // third line is part of the expected result.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{"ab", 120, 50, true}, {"cd", 120, 74, true}, {"", 120, 98, true}}));
}

TEST_F(Widgets, UnwrappedTextDrawsEveryPieceWithTheFlagClear) {
    BetterText text;
    text.text = "one\n\ttwo\t";
    text.render(w);
    // The tab before "two" does not move it from x = 100, and the tab at the end yields no piece
    // of its own.
    EXPECT_EQ(drawn, (std::vector<Drawn>{{"one", 100, 50, false}, {"two", 100, 62, false}}));
    // Starting from -1 shows that getSize really writes the width of 0. The height is two lines of
    // 12.
    int width = -1;
    int height = -1;
    text.getSize(w, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 24);
}

TEST_F(Widgets, CounterOfZeroDrawsNothingAndAskedNothing) {
    Counter counter;
    EXPECT_EQ(counter.count, 0u);
    // A new counter has no digits at all, unlike one given setCount(0), whose digits are "0" in
    // the next test.
    EXPECT_EQ(counter.digits, "");
    EXPECT_EQ(counter.scale, 1.0f);
    counter.render(w);
    EXPECT_TRUE(placed.empty());
}

TEST_F(Widgets, CounterSetsItsDigits) {
    Counter counter;
    // One counter goes through the cases in turn, from one digit up to the ten of the largest
    // 32-bit value and back to one, so leftover digits would show.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {7, "7"}, {10, "10"}, {4294967295u, "4294967295"}, {0, "0"}};
    for (const auto& [n, text] : cases) {
        counter.setCount(n);
        EXPECT_EQ(counter.count, n);
        EXPECT_EQ(counter.digits, text);
    }
}

// Without a background the game's image routines are kept out of it: the counter is placed as a
// 0 x 0 element with its offsets, and with no atlas made yet no digit is drawn.
TEST_F(Widgets, CounterWithoutImageIsNeverHandedToTheGamesImageRoutines) {
    // The test rests on no atlas having been made in this process, so it stops here if one has.
    ASSERT_EQ(counterDigitQuad, nullptr);
    Counter counter;
    counter.setCount(3);
    counter.offsetX = 210;
    counter.offsetY = 25;
    counter.render(w);
    // Must be an ASSERT: placed[0] is read next and does not exist if nothing was placed.
    ASSERT_EQ(placed.size(), 1u);
    // Compares addresses: the game has to be given some other object that carries the counter's
    // offsets, which the next two checks read from buttonPos.
    EXPECT_NE(placed[0], &counter) << "the image's own position routine saw an image without a quad";
    EXPECT_EQ(placedButtonX, 210);
    EXPECT_EQ(placedButtonY, 25);
}

} // namespace
