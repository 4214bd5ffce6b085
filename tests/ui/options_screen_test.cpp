// The options screen detour on a screen object laid out as the game's, with Brindle's mirrors and the
// stand-in's widget classes in its content box; the key that opens the mod menu; the web link.
#include "game/addresses.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/text.hpp"
#include "game/kwl/options_screen.hpp"
#include "game/routines.hpp"
#include "platform/os/web_link.hpp"
#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/slider.hpp"
#include "standin/gui/text.hpp"
#include "standin/gui/text_input.hpp"
#include "tests/startup/game_image.hpp"
#include "ui/key_hook.hpp"
#include "ui/options_screen.hpp"
#include "ui/settings_hooks.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// Every routine of this image returns at once: setText leaves the heading's text as it is.
test::GameImage& gameImage() {
    static test::GameImage* image = [] {
        auto* made = new test::GameImage;
        made->seal();
        return made;
    }();
    return *image;
}

// The part of the game's options screen that the detour changes: its content box at byte 416 and
// the button at byte 2488, built from Brindle's mirrors, which share the game's layout.
class OptionsScreenObject {
  public:
    OptionsScreenObject() {
        new (bytes_ + 416) kwl::gui::ContentBox;
        new (bytes_ + 2488) kwl::gui::Button;
    }
    ~OptionsScreenObject() {
        box().~ContentBox();
        // The button's destructor body is the game's; here it returns at once.
        button().~Button();
    }
    OptionsScreenObject(const OptionsScreenObject&) = delete;
    OptionsScreenObject& operator=(const OptionsScreenObject&) = delete;

    kwl::OptionsScreen* get() { return reinterpret_cast<kwl::OptionsScreen*>(bytes_); }
    kwl::gui::ContentBox& box() {
        return *std::launder(reinterpret_cast<kwl::gui::ContentBox*>(bytes_ + 416));
    }
    kwl::gui::Button& button() { return *std::launder(reinterpret_cast<kwl::gui::Button*>(bytes_ + 2488)); }

  private:
    alignas(16) std::byte bytes_[2600] = {};
};

class OptionsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        setGameBase(gameImage().base());
        routines::optionsScreen::init.original = [](kwl::OptionsScreen*, StateManager&) { ++gameInits; };
        gameInits = 0;
    }
    void TearDown() override {
        routines::optionsScreen::init.original = nullptr;
        autoUpdate = true;
    }

    void init() { optionsScreenInitHook(screen_.get(), *reinterpret_cast<StateManager*>(&manager_)); }

    static inline int gameInits = 0;
    OptionsScreenObject screen_;
    alignas(8) std::byte manager_[32] = {};
};

// The byte of each class's offsetY, against the game's own classes and Brindle's mirrors.
TEST_F(OptionsScreen, ElementYIsReadWhereTheClassKeepsIt) {
    gui::Button gameButton;
    gui::CheckBox gameCheckBox;
    gui::Image gameImageElement;
    gui::Slider gameSlider;
    gui::Text gameText;
    gui::TextInput gameTextInput;
    kwl::gui::Button button;
    kwl::gui::CheckBox checkBox;
    kwl::gui::Text text;
    kwl::gui::ContentBox nested;
    struct Case {
        const char* name;
        kwl::gui::Element* element;
        int y;
    };
    // The stand-in's classes are the game's: Brindle sees them through its own element interface.
    const auto game = [](gui::Element& e) { return reinterpret_cast<kwl::gui::Element*>(&e); };
    const std::vector<Case> cases = {
        {"gui::Button", game(gameButton), 11},
        {"gui::CheckBox", game(gameCheckBox), 12},
        {"gui::Image", game(gameImageElement), 13},
        {"gui::Slider", game(gameSlider), 14},
        {"gui::Text", game(gameText), 15},
        {"gui::TextInput", game(gameTextInput), 16},
        {"kwl::gui::Button", &button, 21},
        {"kwl::gui::CheckBox", &checkBox, 22},
        {"kwl::gui::Text", &text, 23},
        {"kwl::gui::ContentBox", &nested, 0},
    };
    for (const Case& c : cases) {
        c.element->setOffsetY(c.y == 0 ? 40 : c.y);
        EXPECT_EQ(getElementY(c.element), c.y) << c.name;
    }
}

TEST_F(OptionsScreen, TheGamesContentMovesDownUnderBrindlesSection) {
    kwl::gui::Text text;
    kwl::gui::CheckBox box;
    kwl::gui::ContentBox nested;
    text.setOffsetY(30);
    box.setOffsetY(0);
    nested.setOffsetY(40);
    kwl::gui::ContentBox& content = screen_.box();
    content.maxScrollY = 180;
    content.addElement(&text);
    content.addElement(&box);
    content.addElement(&nested);
    content.addElement(&screen_.button());
    screen_.button().setOffsetY(200);
    screen_.button().width = 120;
    screen_.button().user = &text;

    autoUpdate = false;
    init();
    EXPECT_EQ(gameInits, 1);
    EXPECT_EQ(text.offsetY, 105);
    EXPECT_EQ(box.offsetY, 75);
    EXPECT_EQ(nested.offsetY, 75) << "a class without a known offset starts again from 0";
    EXPECT_EQ(screen_.button().offsetY, 275);
    EXPECT_EQ(content.maxScrollY, 255);
    ASSERT_EQ(content.elements.size(), 6u);
    EXPECT_EQ(content.elements[4], &optionsHeader);
    EXPECT_EQ(content.elements[5], &autoUpdateCheckBox);

    EXPECT_EQ(optionsHeader.offsetX, 0);
    EXPECT_EQ(optionsHeader.offsetY, 20);
    EXPECT_EQ(optionsHeader.alignX, kwl::gui::alignCentre);
    EXPECT_EQ(optionsHeader.alignY, kwl::gui::alignTop);
    EXPECT_EQ(optionsHeader.size, 2);
    EXPECT_TRUE(optionsHeader.styleFlag1 && optionsHeader.styleFlag2);

    EXPECT_EQ(autoUpdateCheckBox.text, "Auto-Update");
    EXPECT_EQ(autoUpdateCheckBox.offsetY, 50);
    EXPECT_EQ(autoUpdateCheckBox.alignX, kwl::gui::alignCentre);
    EXPECT_FALSE(autoUpdateCheckBox.checked) << "shows the setting as read";
    EXPECT_EQ(autoUpdateCheckBox.callback, &onAutoUpdateToggled);
    EXPECT_EQ(autoUpdateCheckBox.user, nullptr);

    EXPECT_EQ(screen_.button().text, "SUPER ULTRA SECRET 8D MODE!!!");
    EXPECT_EQ(screen_.button().width, 200);
    EXPECT_EQ(screen_.button().callback, &onVideoLinkButton);
    EXPECT_EQ(screen_.button().user, &text);
    content.clear();
}

// A second init starts the widgets afresh: a tick from the last visit is gone, the setting shows.
TEST_F(OptionsScreen, EveryInitResetsBrindlesWidgets) {
    init();
    autoUpdateCheckBox.checked = false;
    autoUpdateCheckBox.user = this;
    optionsHeader.setOffsetX(9);
    autoUpdate = true;
    screen_.box().clear();
    init();
    EXPECT_TRUE(autoUpdateCheckBox.checked);
    EXPECT_EQ(autoUpdateCheckBox.user, nullptr);
    EXPECT_EQ(optionsHeader.offsetX, 0);
    screen_.box().clear();
}

TEST(ModMenuKey, OnlyAPressOfIOpensTheMenu) {
    struct Case {
        int key;
        int action;
        bool opens;
    };
    const std::vector<Case> cases = {
        {73, 1, true}, {73, 2, false}, {73, 0, false}, {72, 1, false}, {105, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(opensModMenu(c.key, c.action), c.opens) << c.key << " " << c.action;
    }
}

TEST(ModMenuKey, TheGameHandlesEveryKeyWithItsArguments) {
    static std::vector<std::uintptr_t> seen;
    seen.clear();
    routines::state::keyInput.original = [](kwl::State* state, StateManager& manager, int key, int scancode,
                                            int action, int mods) {
        seen = {reinterpret_cast<std::uintptr_t>(state),
                reinterpret_cast<std::uintptr_t>(&manager),
                std::uintptr_t(key),
                std::uintptr_t(scancode),
                std::uintptr_t(action),
                std::uintptr_t(mods)};
    };
    alignas(8) std::byte state[16] = {};
    alignas(8) std::byte manager[32] = {};
    keyInputHook(reinterpret_cast<kwl::State*>(state), *reinterpret_cast<StateManager*>(manager), 65, 30, 2,
                 1);
    EXPECT_EQ(seen, (std::vector<std::uintptr_t>{reinterpret_cast<std::uintptr_t>(state),
                                                 reinterpret_cast<std::uintptr_t>(manager), 65, 30, 2, 1}));
    routines::state::keyInput.original = nullptr;
}

// A stand-in opener on PATH that notes each call as one line, its argument count and its first
// argument, in a file of its own. Calls may overlap: each line is one append.
class WebLink : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string dir = (fs::temp_directory_path() / "brindle-link-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        const char* path = std::getenv("PATH");
        savedPath_ = path == nullptr ? "" : path;
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    void installOpener() {
        const fs::path opener = dir_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\necho \"$# $1\" >> \"" << (dir_ / "calls.txt").string() << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        setenv("PATH", dir_.c_str(), 1);
    }

    // The lines the opener noted once it has run count times (it runs in a process of its own).
    std::vector<std::string> calls(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<std::string> lines;
        do {
            lines.clear();
            std::ifstream in(dir_ / "calls.txt");
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            if (lines.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < deadline);
        return lines;
    }

    fs::path dir_;
    std::string savedPath_;
};

TEST_F(WebLink, EachPressHandsTheFixedAddressAloneToTheOpener) {
    installOpener();
    onVideoLinkButton(nullptr);
    onVideoLinkButton(this);
    const std::string call = std::string("1 ") + videoLink;
    EXPECT_EQ(calls(2), (std::vector<std::string>{call, call}));
}

TEST_F(WebLink, AMissingOpenerIsNoError) {
    setenv("PATH", dir_.c_str(), 1);
    os::openWebLink(videoLink);
    unsetenv("PATH");
    os::openWebLink(videoLink);
    EXPECT_FALSE(fs::exists(dir_ / "calls.txt"));
}

} // namespace
} // namespace brindle
