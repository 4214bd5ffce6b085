// Editing the menu's selection, the file it rewrites, the restart notice and the loaded line.
#include "ui/mod_menu/menu_selection.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "core/list_files.hpp"

namespace brindle {
namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SelectionFile : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("menu_selection_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "selected.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(SelectionFile, UntickAndTickAgainRewritesTheFileAndTheNotice) {
    const std::set<std::string> loadedWith = {"a", "b"};
    std::set<std::string> edited = loadedWith;

    setModEnabled(edited, "b", false);
    ASSERT_TRUE(writeSelection(file, edited));
    EXPECT_EQ(contents(file), "[\n  \"a\"\n]");
    EXPECT_TRUE(restartNeeded(edited, loadedWith));

    setModEnabled(edited, "b", true);
    ASSERT_TRUE(writeSelection(file, edited));
    EXPECT_EQ(contents(file), "[\n  \"a\",\n  \"b\"\n]");
    EXPECT_FALSE(restartNeeded(edited, loadedWith));
}

TEST_F(SelectionFile, RepeatedChangesLeaveTheSetAsItIs) {
    std::set<std::string> edited = {"a"};
    setModEnabled(edited, "a", true);
    setModEnabled(edited, "ghost", false);
    EXPECT_EQ(edited, (std::set<std::string>{"a"}));
}

TEST_F(SelectionFile, IdsAreWrittenInByteOrderAsUtf8AndEmptyIsAnArray) {
    ASSERT_TRUE(writeSelection(file, {"gamma", "Alpha", "beta", "caf\xC3\xA9"}));
    EXPECT_EQ(contents(file), "[\n  \"Alpha\",\n  \"beta\",\n  \"caf\xC3\xA9\",\n  \"gamma\"\n]");
    ASSERT_TRUE(writeSelection(file, {}));
    EXPECT_EQ(contents(file), "[]");
    // A folder name that is not UTF-8 is written all the same, with the bad byte replaced.
    ASSERT_TRUE(writeSelection(file, {"bad\xFF?"}));
    EXPECT_EQ(jsonArrayToSet(nlohmann::json::parse(contents(file))),
              (std::set<std::string>{"bad\xEF\xBF\xBD?"}));
}

TEST_F(SelectionFile, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    // No "mods" folder: nothing is created.
    EXPECT_FALSE(writeSelection(dir / "missing" / "selected.json", {"a"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // A folder at the file's name stays a folder, with what it holds.
    std::filesystem::create_directories(file / "inside");
    EXPECT_FALSE(writeSelection(file, {"a"}));
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
}

TEST(LoadedLine, CountsLoadedAndFailedMods) {
    EXPECT_EQ(loadedLineText(3, 1), "Loaded 3 Mods (+1 Failed to load)");
    EXPECT_EQ(loadedLineText(1, 0), "Loaded 1 Mod");
    EXPECT_EQ(loadedLineText(0, 0), "Loaded 0 Mods");
    EXPECT_EQ(loadedLineText(1, 12), "Loaded 1 Mod (+12 Failed to load)");
}

TEST(LoadedLine, FailedAreTheSelectedRegisteredModsThatDidNotLoad) {
    std::map<std::string, ModInfo> registry;
    for (const char* id : {"a", "b", "c"}) {
        registry[id].id = id;
    }
    // c is selected but invalid; ghost is selected but has no folder.
    EXPECT_EQ(loadedLineText(registry, {"a", "b", "c", "ghost"}, {"a", "b"}),
              "Loaded 2 Mods (+1 Failed to load)");
    // b was not enabled, so it did not fail.
    EXPECT_EQ(loadedLineText(registry, {"a"}, {"a"}), "Loaded 1 Mod");
    EXPECT_EQ(loadedLineText({}, {}, {}), "Loaded 0 Mods");
}

} // namespace
} // namespace brindle
