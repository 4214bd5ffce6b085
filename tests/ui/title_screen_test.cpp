// The title screen detour in-process, on a screen of mirrors and a game image whose routines answer
// as the game's would: what the screen's root lists after each init, and the four widgets' fields.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.hpp"
#include "game/addresses.hpp"
#include "game/game_data.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/routines.hpp"
#include "game/kwl/state.hpp"
#include "game/kwl/title_screen.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_image.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"
#include "ui/title_screen.hpp"

namespace {

using brindle::criticalErrorCounter;
using brindle::modsButton;
using brindle::versionLabel;
using brindle::warningCounter;

constexpr std::size_t rootOffset = 464;

// The game's title screen: its root at byte 464; the game's own widgets, rebuilt by each init.
alignas(16) std::byte screen[600];
kwl::TitleScreen* const screenObject = reinterpret_cast<kwl::TitleScreen*>(screen);
kwl::gui::Interface& screenRoot() {
    return *std::launder(reinterpret_cast<kwl::gui::Interface*>(screen + rootOffset));
}
kwl::gui::Text gameTitle;
kwl::gui::Button gamePlay;
int gameInits = 0;

void gameTitleScreenInit(kwl::TitleScreen* self, StateManager&) {
    ++gameInits;
    kwl::gui::ElemContainer& list =
        *reinterpret_cast<kwl::gui::Interface*>(reinterpret_cast<std::byte*>(self) + rootOffset);
    list.addElement(&gameTitle);
    list.addElement(&gamePlay);
}

void setText(kwl::gui::Text* self, const std::string& text) {
    self->text = text;
}
void buttonDestroy(kwl::gui::Button*) {}

std::vector<std::pair<StateManager*, kwl::State*>> pushes;
void pushState(StateManager* self, kwl::State* state) {
    pushes.emplace_back(self, state);
}

void useGameImage() {
    static const bool ready = [] {
        static brindle::test::GameImage* const image = new brindle::test::GameImage();
        image->placeJump(brindle::routines::text::setText.offset, reinterpret_cast<const void*>(&setText));
        image->placeJump(brindle::routines::button::destroy.offset,
                         reinterpret_cast<const void*>(&buttonDestroy));
        image->placeJump(brindle::routines::stateManager::pushState.offset,
                         reinterpret_cast<const void*>(&pushState));
        image->seal();
        // Empty, as the game's is before it loads anything; Brindle's images are not in the working
        // directory, so every counter is built without a background and no digit quad is made.
        new (reinterpret_cast<void*>(image->base() + brindle::gameDataAddresses.textureCache.offset))
            brindle::TextureMap;
        // The map lives in the image's memory, which the leak checker does not search.
        std::atexit([] {
            using brindle::TextureMap;
            brindle::gameDataAddresses.textureCache.get().~TextureMap();
        });
        brindle::setGameBase(image->base());
        new (screen + rootOffset) kwl::gui::Interface(nullptr);
        return true;
    }();
    (void)ready;
    brindle::routines::titleScreen::init.original = &gameTitleScreenInit;
}

// Stands in for the game's manager; the detour only passes its address on.
alignas(16) std::byte managerBytes[64];
StateManager& manager = *reinterpret_cast<StateManager*>(managerBytes);

class TitleScreenInit : public testing::Test {
  protected:
    void SetUp() override {
        useGameImage();
        gameInits = 0;
        brindle::loadedMods = {"a", "b", "c"};
        brindle::criticalErrorCount = 0;
        brindle::warningCount = 0;
    }
    void TearDown() override { brindle::loadedMods.clear(); }
};

TEST_F(TitleScreenInit, ListsTheFourOnceAfterTheGamesOwnWidgetsEveryTime) {
    const std::vector<kwl::gui::Element*> expected = {
        &gameTitle, &gamePlay, &versionLabel, &modsButton, &criticalErrorCounter, &warningCounter};
    brindle::titleScreenInitHook(screenObject, manager);
    EXPECT_EQ(screenRoot().elements, expected);
    screenRoot().selectedElemIndex = 3;
    brindle::titleScreenInitHook(screenObject, manager);
    EXPECT_EQ(screenRoot().elements, expected);
    EXPECT_EQ(screenRoot().selectedElemIndex, -1) << "a fresh root selects nothing";
    EXPECT_EQ(gameInits, 2);
}

TEST_F(TitleScreenInit, BuildsTheLabelAndTheButton) {
    versionLabel.color[3] = 0.5f; // left from an earlier build: the label starts from the defaults
    modsButton.selected = true;
    brindle::titleScreenInitHook(screenObject, manager);

    EXPECT_EQ(versionLabel.text, "Brindle v2.0");
    EXPECT_EQ(versionLabel.size, 2);
    EXPECT_EQ(versionLabel.offsetX, 5);
    EXPECT_EQ(versionLabel.offsetY, 5);
    EXPECT_EQ(versionLabel.alignX, 0);
    EXPECT_EQ(versionLabel.alignY, 0);
    EXPECT_TRUE(versionLabel.styleFlag1);
    EXPECT_TRUE(versionLabel.styleFlag2);
    EXPECT_EQ(versionLabel.color[3], 1.0f);
    EXPECT_EQ(versionLabel.maxWidth, 0);

    EXPECT_EQ(modsButton.text, "Mods (3)");
    EXPECT_EQ(modsButton.offsetX, 5);
    EXPECT_EQ(modsButton.offsetY, 25);
    EXPECT_EQ(modsButton.width, 200);
    EXPECT_EQ(modsButton.height, 32);
    EXPECT_EQ(modsButton.callback, &brindle::onModsButton);
    EXPECT_EQ(modsButton.user, &manager);
    EXPECT_FALSE(modsButton.selected);
    EXPECT_TRUE(modsButton.flag1);
}

TEST_F(TitleScreenInit, NoModLoadedShowsZero) {
    brindle::loadedMods.clear();
    brindle::titleScreenInitHook(screenObject, manager);
    EXPECT_EQ(modsButton.text, "Mods (0)");
}

TEST_F(TitleScreenInit, TheButtonPushesTheModMenuOnTheManagerItWasBuiltWith) {
    brindle::titleScreenInitHook(screenObject, manager);
    pushes.clear();
    modsButton.callback(modsButton.user);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].first, &manager);
    EXPECT_EQ(pushes[0].second, &brindle::modMenu);
}

struct Counts {
    int critical;
    int warnings;
    int warningX; // the critical counter stays at 210
};

TEST_F(TitleScreenInit, CountersTakeTheLoadersCountsAndPlaces) {
    for (const Counts c : {Counts{3, 0, 250}, Counts{0, 2, 210}, Counts{0, 0, 210}, Counts{1, 4, 250}}) {
        brindle::criticalErrorCount = c.critical;
        brindle::warningCount = c.warnings;
        brindle::titleScreenInitHook(screenObject, manager);
        EXPECT_EQ(criticalErrorCounter.count, static_cast<std::uint32_t>(c.critical));
        EXPECT_EQ(warningCounter.count, static_cast<std::uint32_t>(c.warnings));
        EXPECT_EQ(criticalErrorCounter.offsetX, 210);
        EXPECT_EQ(criticalErrorCounter.offsetY, 25);
        EXPECT_EQ(warningCounter.offsetX, c.warningX)
            << c.critical << " critical, " << c.warnings << " warnings";
        EXPECT_EQ(warningCounter.offsetY, 25);
        EXPECT_EQ(warningCounter.scale, 1.0f);
    }
}

} // namespace
