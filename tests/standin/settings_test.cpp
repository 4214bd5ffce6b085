/*
 * Tests how settings.json is loaded into the shared standin::settings() object and saved back from
 * it. loadSettings and saveSettings take no path, so the fixture moves the whole process into a
 * fresh directory and resets the shared object before each test. The tests put a file in place,
 * call one or both functions, and check the object or the file that results.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "run_game.hpp"
#include "standin/settings.hpp"

namespace {

using standin::test::readFile;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        standin::settings() = {};
    }
    // Runs before the fixture's members are destroyed, so the process has left the directory by
    // the time dir_ removes it.
    void TearDown() override { std::filesystem::current_path(previous_); }

    static void write(const std::string& text) { std::ofstream("settings.json") << text; }
    static nlohmann::json saved() { return nlohmann::json::parse(readFile("settings.json")); }

  private:
    standin::test::TempDir dir_;
    std::filesystem::path previous_;
};

struct LoadCase {
    // What settings.json holds before the load; the remaining members are the values expected
    // after it.
    const char* file; // null: no file
    bool fullscreen;
    bool vsync;
    int volume;
    int music;
    const char* playerName;
};

} // namespace

TEST_F(SettingsFile, LoadTakesWellTypedMembersAndDefaultsTheRest) {
    // Text that is not JSON, and JSON that is not an object, give all defaults. In the last case
    // members are judged singly: 1 is no boolean, "loud" no number and 7 no string, so these
    // default, while 12.6 is rounded to 13.
    const LoadCase cases[] = {
        {nullptr, false, true, 80, 60, "Player"},
        {"{ not json", false, true, 80, 60, "Player"},
        {"[1, 2]", false, true, 80, 60, "Player"},
        {R"({"fullscreen": true, "vsync": false, "volume": 35, "music": 0, "playerName": "Ann"})", true,
         false, 35, 0, "Ann"},
        {R"({"fullscreen": 1, "volume": "loud", "music": 12.6, "playerName": 7})", false, true, 80, 13,
         "Player"},
    };
    for (const LoadCase& c : cases) {
        std::filesystem::remove("settings.json");
        if (c.file != nullptr) {
            write(c.file);
        }
        // Apart from vsync these differ from the defaults, so a load that left an old value in
        // place would be noticed.
        standin::settings() = {
            .fullscreen = true, .vsync = true, .volume = 1, .music = 1, .playerName = "old"};
        loadSettings();
        const standin::Settings& s = standin::settings();
        const std::string name = c.file ? c.file : "(no file)";
        EXPECT_EQ(s.fullscreen, c.fullscreen) << name;
        EXPECT_EQ(s.vsync, c.vsync) << name;
        EXPECT_EQ(s.volume, c.volume) << name;
        EXPECT_EQ(s.music, c.music) << name;
        EXPECT_EQ(s.playerName, c.playerName) << name;
    }
}

TEST_F(SettingsFile, SaveKeepsMembersOthersWroteAfterTheLoad) {
    write(R"({"auto-updater": false, "someMod": {"list": [1, 2]}, "volume": 10})");
    loadSettings();
    standin::settings().fullscreen = true;
    // Brindle rewrites the file between the game's load and its next save.
    write(R"({"auto-updater": true, "someMod": {"list": [1, 2]}, "volume": 10, "late": "x"})");
    saveSettings();

    const nlohmann::json document = saved();
    // true comes from the second write; the load saw false. The save must therefore merge into the
    // file as it is now, not as it was when loaded.
    EXPECT_EQ(document["auto-updater"], true);
    EXPECT_EQ(document["someMod"], nlohmann::json::parse(R"({"list": [1, 2]})"));
    EXPECT_EQ(document["late"], "x");
    EXPECT_EQ(document["fullscreen"], true);
    EXPECT_EQ(document["volume"], 10);
    // Checks the layout as well: members sit on their own lines, indented by two spaces.
    EXPECT_NE(readFile("settings.json").find("\n  \"auto-updater\": true"), std::string::npos);
    // No temporary file may stay behind once the save is done.
    EXPECT_FALSE(std::filesystem::exists("settings.json.tmp"));
}

TEST_F(SettingsFile, SaveReplacesAMissingOrBrokenFileWithTheGamesMembers) {
    // The cast gives the list a single element type; a bare nullptr next to string literals would
    // not compile. "42" is valid JSON but has no members to keep.
    for (const char* before : {static_cast<const char*>(nullptr), "{ broken", "42"}) {
        std::filesystem::remove("settings.json");
        if (before != nullptr) {
            write(before);
        }
        standin::settings().playerName = "Bo";
        saveSettings();
        const nlohmann::json document = saved();
        // Compares the whole document, so an extra member would fail too. Nothing is loaded here:
        // apart from playerName, the values are the defaults set in SetUp.
        EXPECT_EQ(
            document,
            nlohmann::json::parse(
                R"({"fullscreen": false, "vsync": true, "volume": 80, "music": 60, "playerName": "Bo"})"))
            << (before ? before : "(no file)");
    }
}

TEST_F(SettingsFile, AFolderInTheFilesPlaceIsNeitherReadNorReplaced) {
    std::filesystem::create_directory("settings.json");
    loadSettings();
    EXPECT_EQ(standin::settings().volume, 80);
    saveSettings();
    // The save must return without a throw and leave the directory standing.
    EXPECT_TRUE(std::filesystem::is_directory("settings.json"));
    EXPECT_FALSE(std::filesystem::exists("settings.json.tmp"));
}
