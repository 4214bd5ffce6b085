/*
 * Checks how the game's settings are loaded from and saved to settings.json, including when
 * something unusual stands at that name. The fixture moves the process into a fresh directory and
 * resets the shared settings object, so each test starts with no file and default values. A test
 * then puts a file, folder or FIFO in place, calls loadSettings or saveSettings, and looks at the
 * object in memory or at the rewritten document. Since the working directory and the settings
 * belong to the whole process, these tests cannot run side by side in threads.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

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
    // Leaving the directory comes first: dir_ is destroyed, and its folder removed, after TearDown
    // has run.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    static void write(const std::string& text) { std::ofstream("settings.json") << text; }
    static nlohmann::json saved() { return nlohmann::json::parse(readFile("settings.json")); }

  private:
    standin::test::TempDir dir_;
    std::filesystem::path previous_;
};

// Whether call returns while "settings.json" is a FIFO nobody writes to. Should it wait for a writer,
// one opens and closes the FIFO until it goes on, so that the test fails instead of hanging.
bool returnsBesideAFifo(const std::function<void()>& call) {
    // The call needs a thread of its own so that the wait can time out. The future's destructor
    // waits for that thread, which is why a stuck call must be released before returning.
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        // A nonblocking open for writing fails while the FIFO has no reader. Once it succeeds,
        // closing the descriptor gives the reader end of file. The loop repeats this because one
        // call may open the FIFO more than once.
        const int writer = open("settings.json", O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            close(writer);
        }
    }
    return false;
}

// Nests the document `levels` deep in a member beside the game's volume.
std::string nestedSettings(int levels) {
    // The outer object counts as one level, so 3 levels give two arrays: {"volume": 10, "deep":
    // [[]]}.
    const auto arrays = static_cast<std::size_t>(levels - 1);
    return R"({"volume": 10, "deep": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

// The expected message below spells out the same 512, so the two must change together.
constexpr int depthBound = 512;

struct LoadCase {
    const char* file; // null: no file
    bool fullscreen;
    bool vsync;
    int volume;
    int music;
    const char* playerName;
};

} // namespace

TEST_F(SettingsFile, LoadTakesWellTypedMembersAndDefaultsTheRest) {
    // Defaults apply member by member: in the last case the text "loud" leaves the volume at 80,
    // while 12.6 is a number and rounds to 13. The array is valid JSON but not an object, so it
    // yields defaults throughout.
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
        // Volume, music and name start away from their defaults, so a value that loading failed to
        // reset would show up.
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
    // The save has to merge with the file as it is now: auto-updater comes out true and late
    // survives, though the load saw neither, while fullscreen comes from memory.
    saveSettings();

    const nlohmann::json document = saved();
    EXPECT_EQ(document["auto-updater"], true);
    EXPECT_EQ(document["someMod"], nlohmann::json::parse(R"({"list": [1, 2]})"));
    EXPECT_EQ(document["late"], "x");
    EXPECT_EQ(document["fullscreen"], true);
    EXPECT_EQ(document["volume"], 10);
    EXPECT_NE(readFile("settings.json").find("\n  \"auto-updater\": true"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("settings.json.tmp"));
}

TEST_F(SettingsFile, SaveReplacesAMissingOrBrokenFileWithTheGamesMembers) {
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not compile. The text 42 parses, but has no members to keep.
    for (const char* before : {static_cast<const char*>(nullptr), "{ broken", "42"}) {
        std::filesystem::remove("settings.json");
        if (before != nullptr) {
            write(before);
        }
        standin::settings().playerName = "Bo";
        saveSettings();
        const nlohmann::json document = saved();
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
    EXPECT_TRUE(std::filesystem::is_directory("settings.json"));
    EXPECT_FALSE(std::filesystem::exists("settings.json.tmp"));
}

TEST_F(SettingsFile, AFifoInTheFilesPlaceCountsAsMissing) {
    ASSERT_EQ(mkfifo("settings.json", 0644), 0);
    // Neither 5 nor the later 7 is the default, so 80 proves that the load reset the volume and 7
    // that the save wrote it.
    standin::settings().volume = 5;
    EXPECT_TRUE(returnsBesideAFifo(loadSettings));
    EXPECT_EQ(standin::settings().volume, 80);
    standin::settings().volume = 7;
    EXPECT_TRUE(returnsBesideAFifo(saveSettings));
    // This read relies on the save having put an ordinary file in the FIFO's place, as opening a
    // FIFO without a writer would block.
    EXPECT_EQ(saved()["volume"], 7);
}

// Writing a document recursed once per level: a file nested without end overflowed the stack.
TEST_F(SettingsFile, AFileNestedDeeperThanTheBoundCountsAsBroken) {
    // The first depth, 513, is just past the bound; the second is far beyond it.
    for (const int levels : {depthBound + 1, 100'000}) {
        SCOPED_TRACE(levels);
        write(nestedSettings(levels));
        testing::internal::CaptureStderr();
        loadSettings();
        saveSettings();
        // Capturing ends here, before the checks, so that it is closed whatever they find.
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(standin::settings().volume, 80);
        EXPECT_EQ(
            saved(),
            nlohmann::json::parse(
                R"({"fullscreen": false, "vsync": true, "volume": 80, "music": 60, "playerName": "Player"})"));
        EXPECT_NE(errors.find("settings.json is nested deeper than 512 levels"), std::string::npos) << errors;
    }
}

TEST_F(SettingsFile, AFileNestedAtTheBoundIsReadAndItsMembersKept) {
    // Exactly 512 levels, the object and 511 arrays, must still pass; a volume of 10 instead of 80
    // shows that the file was read.
    write(nestedSettings(depthBound));
    loadSettings();
    EXPECT_EQ(standin::settings().volume, 10);
    standin::settings().volume = 20;
    saveSettings();
    const nlohmann::json document = saved();
    EXPECT_EQ(document["volume"], 20);
    EXPECT_EQ(document["deep"], nlohmann::json::parse(nestedSettings(depthBound))["deep"]);
}
