// The mod menu's objects in-process, on a game image whose routines the test supplies: a text's
// setText stores the text, the root answers its font, every other routine returns at once. No
// texture loads (there is no GL), so icons and counters have no quad, as with missing images.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include <gtest/gtest.h>

#include "core/list_files.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"
#include "game/addresses.hpp"
#include "game/function_offsets.hpp"
#include "game/game_data.hpp"
#include "game/kwl/gui/interface.hpp"
#include "tests/startup/game_image.hpp"
#include "tests/startup/host_image.hpp"
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/menu_selection.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"
#include "ui/widgets/better_text.hpp"

namespace brindle {
namespace {

using kwl::gui::ContentBox;
using kwl::gui::Text;

void setText(Text* self, const std::string& value) {
    self->text = value;
}
kwl::FontRenderer* rootFont(const kwl::gui::Interface* self) {
    return self->font;
}

// One game image for every test; the menu, a static object, calls it until exit.
brindle::test::GameImage& image() {
    static brindle::test::GameImage* made = [] {
        auto* game = new brindle::test::GameImage();
        game->placeJump(functionOffset(682), reinterpret_cast<const void*>(&setText));
        game->placeJump(functionOffset(657), reinterpret_cast<const void*>(&rootFont));
        game->seal();
        setGameBase(game->base());
        new (&gameDataAddresses.textureCache.get()) TextureMap();
        // The map lives in the image's memory, which the leak checker does not search: it is
        // destroyed at exit (the menu's destruction does not look at it).
        std::atexit([] { gameDataAddresses.textureCache.get().~TextureMap(); });
        return game;
    }();
    return *made;
}

// The state manager close() is handed; the menu's close does not look at it. The game's manager
// cannot be made by Brindle, so this is storage of its size.
StateManager& unusedManager() {
    alignas(StateManager) static unsigned char storage[sizeof(StateManager)] = {};
    return *reinterpret_cast<StateManager*>(storage);
}

class MenuState : public testing::Test {
  protected:
    void SetUp() override {
        modRegistry.clear();
        criticalErrors.clear();
        loadWarnings.clear();
        loadedMods.clear();
        selectedMods.clear();
        menu.ui.font = &menu.font;
        for (ContentBox* box : {&menu.modList, &menu.modDetails}) {
            *box = ContentBox();
            box->parent = &menu.ui;
        }
        menu.modDetails.offsetY = 42;
    }
    void TearDown() override { menu.close(unusedManager()); }

    ModInfo& addMod(const std::string& id) {
        ModInfo& info = modRegistry[id];
        info.id = id;
        info.name = "Mod " + id;
        info.path = "./mods/" + id;
        return info;
    }
    ModElement* addRow(const std::string& id) {
        auto* row = new ModElement(&modRegistry.at(id), &menu.modList, true, 0, 0);
        menu.modList.addElement(row);
        return row;
    }
    template <class T> T& panelElement(std::size_t i) {
        return *static_cast<T*>(menu.modDetails.elements.at(i));
    }

    brindle::test::GameImage& game = image();
    StateModMenu& menu = modMenu;
};

// The program's game image came first among the constructors of priority 101, ahead of Brindle's
// capture of gameBase, so the menu, a static object, was built on it: its font by the image's routine.
TEST(ModMenu, IsBuiltByStaticInitialisationOnTheProgramsGameImage) {
    bool built = false;
    for (std::size_t i = 0; i < test::defaultFontsBuilt(); ++i) {
        built = built || test::defaultFontBuilt(i) == &modMenu.font;
    }
    EXPECT_TRUE(built) << test::defaultFontsBuilt() << " default fonts, none the menu's";
}

TEST_F(MenuState, LayoutSizesBoxesRowsAndTheListsScrollRange) {
    for (int i = 0; i < 10; ++i) {
        addRow(addMod("m" + std::to_string(i)).id);
    }
    menu.modList.scrollY = -400;
    menu.updateLayout(800, 600);
    EXPECT_EQ(menu.modList.width, 348);
    EXPECT_EQ(menu.modList.height, 516);
    EXPECT_EQ(menu.modDetails.width, 348);
    EXPECT_EQ(menu.modDetails.height, 516);
    EXPECT_EQ(menu.modDetails.offsetX, 410);
    EXPECT_EQ(menu.modDetails.offsetY, 42);
    EXPECT_EQ(menu.modList.maxScrollY, 416);
    EXPECT_EQ(menu.modList.scrollY, -400);
    EXPECT_EQ(static_cast<ModElement*>(menu.modList.elements[0])->width, 314);
    // The window grows: the range shrinks to 100 and the list comes back to it.
    menu.updateLayout(800, 916);
    EXPECT_EQ(menu.modList.maxScrollY, 100);
    EXPECT_EQ(menu.modList.scrollY, -100);
    menu.updateLayout(100, 600);
    EXPECT_EQ(menu.modList.width, 1);
    EXPECT_EQ(static_cast<ModElement*>(menu.modList.elements[0])->width, -33);
}

TEST_F(MenuState, RowIsBuiltFromItsMod) {
    ModInfo& info = addMod("lamps");
    info.author = "Ann";
    info.version = "";
    ModElement row(&info, &menu.modList, false, 2, 3);
    EXPECT_EQ(row.height, 80);
    EXPECT_EQ(row.width, 100);
    EXPECT_TRUE(row.flag1);
    EXPECT_EQ(row.nameText.text, "Mod lamps");
    EXPECT_EQ(row.nameText.size, 2);
    EXPECT_TRUE(row.nameText.styleFlag1 && row.nameText.styleFlag2);
    EXPECT_EQ(row.authorText.text, "by Ann");
    EXPECT_TRUE(row.authorText.styleFlag1 && !row.authorText.styleFlag2);
    EXPECT_EQ(row.versionText.text, "");
    EXPECT_EQ(row.idText.text, "lamps");
    EXPECT_FLOAT_EQ(row.idText.color[3], 0.4f);
    EXPECT_EQ(row.icon.width, 72);
    EXPECT_EQ(row.icon.height, 72);
    EXPECT_FALSE(row.enabledCheckBox.checked);
    EXPECT_EQ(row.enabledCheckBox.callback, nullptr);
    EXPECT_EQ(row.criticalCounter.count, 2u);
    EXPECT_EQ(row.warningCounter.digits, "3");
    EXPECT_FALSE(row.loaded);
    EXPECT_FALSE(row.highlighted);
    EXPECT_EQ(row.info, &info);
    EXPECT_EQ(row.list, &menu.modList);
}

TEST_F(MenuState, PanelHoldsElevenElementsInOrderAndMovesTheHighlight) {
    ModInfo& a = addMod("a");
    a.version = "1.2";
    a.gameVersion = "0.2.1.4";
    a.description = "hello";
    a.dependencies = {{"b", DependencyOrder::None, DependencyKind::Optional, ">=", "1"}};
    addMod("b");
    criticalErrors["a"] = {{"a", 1, "bad"}, {"a", 1, "worse"}};
    loadWarnings["a"] = {{"a", 0, "careful"}};
    ModElement* rowA = addRow("a");
    ModElement* rowB = addRow("b");

    showModDetails(menu, rowA);
    EXPECT_TRUE(menu.relayoutRequested);
    EXPECT_EQ(menu.selectedRow, rowA);
    EXPECT_TRUE(rowA->highlighted);
    ASSERT_EQ(menu.modDetails.elements.size(), 11u);
    EXPECT_EQ(panelElement<kwl::gui::Image>(0).offsetX, 10);
    EXPECT_EQ(panelElement<kwl::gui::Image>(0).width, 72);
    const struct {
        std::size_t index;
        const char* text;
        int x, y, size;
    } texts[] = {{1, "Mod a v1.2", 86, 15, 2},
                 {2, "by Unknown", 86, 35, 1},
                 {3, "Requires Karstwell v0.2.1.4", 86, 53, 1},
                 {4, "a", 86, 70, 1},
                 {5, "Description:", 10, 102, 2},
                 {7, "Depends On:", 10, 0, 2},
                 {9, "Load Errors:", 10, 0, 2}};
    for (const auto& t : texts) {
        const Text& text = panelElement<Text>(t.index);
        EXPECT_EQ(text.text, t.text);
        EXPECT_EQ(text.offsetX, t.x) << t.text;
        EXPECT_EQ(text.offsetY, t.y) << t.text;
        EXPECT_EQ(text.size, t.size) << t.text;
    }
    EXPECT_FALSE(panelElement<Text>(4).styleFlag1);
    const ContentBox& description = panelElement<ContentBox>(6);
    EXPECT_EQ(description.offsetX, 15);
    EXPECT_EQ(description.offsetY, 127);
    EXPECT_EQ(description.width, 100);
    EXPECT_EQ(description.height, 250);
    EXPECT_EQ(description.parent, static_cast<const kwl::gui::Window*>(&menu.modDetails));
    ASSERT_EQ(description.elements.size(), 1u);
    EXPECT_EQ(static_cast<const BetterText*>(description.elements[0])->text, "hello");
    const ContentBox& errors = panelElement<ContentBox>(10);
    ASSERT_EQ(errors.elements.size(), 5u);
    EXPECT_EQ(static_cast<const Text*>(errors.elements[4])->offsetY, 16 * 2 + 80);

    // The same row again changes nothing; another row moves the outline.
    menu.relayoutRequested = false;
    const kwl::gui::Element* first = menu.modDetails.elements[0];
    showModDetails(menu, rowA);
    EXPECT_FALSE(menu.relayoutRequested);
    EXPECT_EQ(menu.modDetails.elements[0], first);
    showModDetails(menu, rowB);
    EXPECT_FALSE(rowA->highlighted);
    EXPECT_TRUE(rowB->highlighted);
    EXPECT_EQ(menu.modDetails.elements.size(), 11u);
    EXPECT_EQ(panelElement<Text>(1).text, "Mod b ");
    // The panel's lookups add no key.
    EXPECT_FALSE(criticalErrors.contains("b"));
    EXPECT_FALSE(loadWarnings.contains("b"));
}

TEST_F(MenuState, LayoutStacksThePanelsBlocks) {
    ModInfo& a = addMod("a");
    // 1000 pixels of description: 83 lines of 12 and one more for the appended blank.
    std::string description;
    for (int i = 0; i < 83; ++i) {
        description += "line\n";
    }
    a.description = description;
    for (int i = 0; i < 40; ++i) {
        a.dependencies.push_back(
            {"d" + std::to_string(100 + i), DependencyOrder::None, DependencyKind::Required, "", ""});
    }
    criticalErrors["a"] = {{"a", 1, "bad"}};
    showModDetails(menu, addRow("a"));
    menu.updateLayout(800, 600);

    const ContentBox& box = panelElement<ContentBox>(6);
    EXPECT_EQ(static_cast<const BetterText*>(box.elements[0])->maxWidth, 348 - 30 - 20);
    EXPECT_EQ(box.width, 318);
    EXPECT_EQ(box.height, 600);
    EXPECT_EQ(box.maxScrollY, 84 * 12 - 600 + 5);
    const int dependsY = 127 + 600 + 25;
    EXPECT_EQ(panelElement<Text>(7).offsetY, dependsY);
    const ContentBox& dependencies = panelElement<ContentBox>(8);
    EXPECT_EQ(dependencies.offsetY, dependsY + 25);
    EXPECT_EQ(dependencies.width, 318);
    // 40 dependency lines, the last at 634, and " No External DLLs" at 16 * 40 + 26 = 666.
    EXPECT_EQ(dependencies.height, 500);
    EXPECT_EQ(dependencies.maxScrollY, 666 + 16 - 500);
    EXPECT_EQ(panelElement<Text>(9).offsetY, dependsY + 25 + 500 + 25);
    const ContentBox& errors = panelElement<ContentBox>(10);
    EXPECT_EQ(errors.offsetY, dependsY + 25 + 500 + 25 + 25);
    EXPECT_EQ(errors.height, 32 + 16);
    EXPECT_EQ(menu.modDetails.maxScrollY, errors.offsetY + errors.height + 20 - 516);
}

TEST_F(MenuState, AnEmptyPanelIsLeftAlone) {
    menu.updateLayout(800, 600);
    EXPECT_TRUE(menu.modDetails.elements.empty());
    EXPECT_EQ(menu.modList.maxScrollY, 0);
}

TEST_F(MenuState, CloseDestroysRowsAndPanelAndForgetsTheSelection) {
    addMod("a");
    ModElement* row = addRow("a");
    menu.modList.selectElement(row);
    showModDetails(menu, row);
    menu.close(unusedManager());
    EXPECT_TRUE(menu.modList.elements.empty());
    EXPECT_EQ(menu.modList.selectedElemIndex, -1);
    EXPECT_TRUE(menu.modDetails.elements.empty());
    EXPECT_EQ(menu.selectedRow, nullptr);
}

class Toggling : public MenuState {
  protected:
    void SetUp() override {
        MenuState::SetUp();
        dir = std::filesystem::temp_directory_path() / ("menu_toggle_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "mods");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        MenuState::TearDown();
    }
    std::string file() const {
        std::ifstream in(dir / "mods" / "selected.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path dir;
    std::filesystem::path previous;
};

TEST_F(Toggling, EachToggleRewritesTheFileAndTheNoticeFollowsTheDifference) {
    ModInfo& a = addMod("a");
    ModInfo& b = addMod("b");
    selectedMods = {"a", "b"};
    menuSelection = selectedMods;
    menu.restartText.color[3] = 0;

    onModToggled(&b, false);
    EXPECT_EQ(menuSelection, (std::set<std::string>{"a"}));
    EXPECT_EQ(file(), "[\n  \"a\"\n]");
    EXPECT_EQ(menu.restartText.color[3], 1.0f);

    onModToggled(&b, true);
    EXPECT_EQ(file(), "[\n  \"a\",\n  \"b\"\n]");
    EXPECT_EQ(menu.restartText.color[3], 0.0f);

    // Nothing changes in the set, yet the file is written again.
    std::filesystem::remove(dir / "mods" / "selected.json");
    onModToggled(&a, true);
    EXPECT_EQ(file(), "[\n  \"a\",\n  \"b\"\n]");

    // The file cannot be written: the set keeps the change, the notice its visibility.
    std::filesystem::remove_all(dir / "mods");
    onModToggled(&a, false);
    EXPECT_EQ(menuSelection, (std::set<std::string>{"b"}));
    EXPECT_EQ(menu.restartText.color[3], 0.0f);
}

} // namespace
} // namespace brindle
