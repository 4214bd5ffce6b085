// The auto-update setting in the game's settings.json: read after the game's load, written after the
// game's save, and never written over a file that does not hold the game's settings.
#include "core/bounded_json.hpp"
#include "game/routines.hpp"
#include "ui/options_screen.hpp"
#include "ui/settings_hooks.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// Runs the load and save hooks against a real settings.json in a temporary working directory, with
// counters in place of the game's own routines. The fixture gives each test a new directory, since
// settings.json is named relative to the current one, and afterwards puts back the shared state:
// autoUpdate, the two routine pointers and the working directory. A typical case writes a file,
// sets autoUpdate, calls one hook and compares the counter, the flag or the exact bytes left on
// disk.
int gameLoads = 0;
int gameSaves = 0;

class SettingsHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string dir = (fs::temp_directory_path() / "brindle-settings-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the writable buffer of a non-const
        // string.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        home_ = fs::current_path();
        fs::current_path(dir_);
        gameLoads = 0;
        gameSaves = 0;
        // The hooks call the game's routine through this pointer; a counter that touches no file
        // leaves any change to settings.json to the hook alone.
        routines::settings::load.original = [] { ++gameLoads; };
        routines::settings::save.original = [] { ++gameSaves; };
    }
    void TearDown() override {
        routines::settings::load.original = nullptr;
        routines::settings::save.original = nullptr;
        // Tests leave this global false, and the next one would inherit it.
        autoUpdate = true;
        // Step out before the directory is deleted, so that the process is not left in one that no
        // longer exists.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    static void writeSettings(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a hook opens the file.
        std::ofstream("settings.json", std::ios::binary) << text;
    }
    // A missing file gives nullopt and an empty one gives "", which the cases must tell apart.
    static std::optional<std::string> settingsText() {
        std::ifstream in("settings.json", std::ios::binary);
        if (!in.is_open()) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Nothing but settings.json, if anything: no temporary file is left behind.
    static std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(".")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
    fs::path home_;
};

TEST_F(SettingsHooks, LoadTakesABooleanMemberAndOtherwiseTrue) {
    struct Case {
        const char* file; // null: no file
        bool before;
        bool after;
    };
    // The starting value is picked so that a wrong rule shows: {"volume": 3} goes from false to
    // true, so a missing member sets true, while "{" stays false, so unreadable text sets nothing.
    // "[false]" starts true to prove that the false inside it is not taken.
    const std::vector<Case> cases = {
        {R"({"auto-updater": false, "volume": 3})", true, false},
        {R"({"auto-updater": true})", false, true},
        {R"({"volume": 3})", false, true},
        {R"({"auto-updater": "off"})", false, true},
        {R"({"auto-updater": 0})", false, true},
        {"null", false, true},
        // Kept as it was: no file, or no settings of the game's in it.
        {nullptr, false, false},
        {"{", false, false},
        {"", false, false},
        {"// a comment\n{}", false, false},
        {"[false]", true, true},
        {"false", true, true},
        {R"("auto-updater")", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file == nullptr ? "no file" : c.file);
        // Otherwise the "no file" case would find the file of the case before it.
        fs::remove("settings.json");
        if (c.file != nullptr) {
            writeSettings(c.file);
        }
        autoUpdate = c.before;
        gameLoads = 0;
        settingsLoadHook();
        EXPECT_EQ(gameLoads, 1);
        EXPECT_EQ(autoUpdate, c.after);
        EXPECT_EQ(settingsText(), c.file == nullptr ? std::nullopt : std::optional<std::string>(c.file))
            << "the load writes nothing";
    }
}

TEST_F(SettingsHooks, SaveKeepsTheGamesSettingsSortedWithTwoSpaceIndent) {
    struct Case {
        const char* file;
        bool autoUpdate;
        const char* saved;
    };
    // Keys are sorted at each depth and no newline ends the file. In the first case the file says
    // true but the setting is false, and false is saved; "off" is likewise replaced, and null
    // becomes an object with the one member.
    const std::vector<Case> cases = {
        {R"({"volume": 30, "auto-updater": true, "name": "Zoë", "mod": {"z": [1, 2.5], "a": null}})", false,
         "{\n  \"auto-updater\": false,\n  \"mod\": {\n    \"a\": null,\n    \"z\": [\n      1,\n      2.5\n "
         "   ]\n  },\n"
         "  \"name\": \"Zoë\",\n  \"volume\": 30\n}"},
        {R"({"fullscreen": true})", true, "{\n  \"auto-updater\": true,\n  \"fullscreen\": true\n}"},
        {R"({"auto-updater": "off"})", false, "{\n  \"auto-updater\": false\n}"},
        {"null", false, "{\n  \"auto-updater\": false\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        autoUpdate = c.autoUpdate;
        gameSaves = 0;
        settingsSaveHook();
        EXPECT_EQ(gameSaves, 1);
        EXPECT_EQ(settingsText(), std::optional<std::string>(c.saved));
        EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
    }
}

// The mended fault: a save never replaces a file that does not hold the game's settings.
TEST_F(SettingsHooks, SaveLeavesAFileThatIsNoSettingsObjectUntouched) {
    for (const char* file :
         {"{\"volume\": 30,", "", "[1, 2]", "42", "\"text\"", "{} // note", "\xFF\xFE{}"}) {
        SCOPED_TRACE(file);
        writeSettings(file);
        autoUpdate = false;
        settingsSaveHook();
        EXPECT_EQ(settingsText(), std::optional<std::string>(file));
        EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
    }
    fs::remove("settings.json");
    settingsSaveHook();
    EXPECT_EQ(files(), std::vector<std::string>{}) << "no file is made where the game has none";
    // Seven files in the loop and the missing one make eight: the game's own save runs even when
    // the hook writes nothing.
    EXPECT_EQ(gameSaves, 8);
}

TEST_F(SettingsHooks, SaveLeavesAFileTheGameMayNotWrite) {
    // A superuser's write would succeed despite the mode set below.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    writeSettings(R"({"volume": 30})");
    // This replaces the whole mode, so the write bit is gone. Renaming a new file over this one
    // would still work, as that needs rights on the directory only, so the test also rules out
    // that way of saving.
    fs::permissions("settings.json", fs::perms::owner_read);
    autoUpdate = false;
    settingsSaveHook();
    EXPECT_EQ(settingsText(), std::optional<std::string>(R"({"volume": 30})"));
}

// The game's settings with "auto-updater" false and a member that nests the document `levels` deep.
std::string nestedSettings(int levels) {
    const auto arrays = static_cast<std::size_t>(levels - 1);
    return R"({"auto-updater": false, "deep": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

// The mended fault: writing a document recursed once per level, so the save overflowed the stack, and
// its indent grew with the square of the depth. Deeper than the bound, the file counts as invalid.
TEST_F(SettingsHooks, AFileNestedDeeperThanTheBoundIsLeftAsItIs) {
    for (const int levels : {maxJsonDepth + 1, 100'000}) {
        SCOPED_TRACE(levels);
        const std::string file = nestedSettings(levels);
        writeSettings(file);
        autoUpdate = true;
        testing::internal::CaptureStderr();
        settingsLoadHook();
        const std::string loadErrors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(autoUpdate) << "the file's false is not taken";
        testing::internal::CaptureStderr();
        settingsSaveHook();
        const std::string saveErrors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settingsText(), std::optional<std::string>(file));
        EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
        for (const std::string& errors : {loadErrors, saveErrors}) {
            EXPECT_NE(errors.find("settings.json is not valid JSON"), std::string::npos) << errors;
        }
    }
}

TEST_F(SettingsHooks, AFileNestedAtTheBoundIsReadAndSaved) {
    writeSettings(nestedSettings(maxJsonDepth));
    autoUpdate = true;
    settingsLoadHook();
    EXPECT_FALSE(autoUpdate);
    autoUpdate = true;
    settingsSaveHook();
    const std::optional<std::string> saved = settingsText();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rfind("{\n  \"auto-updater\": true,\n  \"deep\": [\n    [\n      [", 0), 0u) << *saved;
    nlohmann::json expected = nlohmann::json::parse(nestedSettings(maxJsonDepth));
    expected["auto-updater"] = true;
    EXPECT_EQ(nlohmann::json::parse(*saved), expected);
}

// Runs body in a child process, bounded: true when it returned true there, false when it did not
// return in time (a read that blocks) or failed.
bool returnsInChild(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(60); // far beyond the few milliseconds of the work; ends a child that hangs
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A FIFO without a writer (or a reader) would block an ordinary open for good.
TEST_F(SettingsHooks, AFifoOrADeviceAtTheNameIsNoSettingsFile) {
    for (const char* device : {"fifo", "/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(device);
        fs::remove("settings.json");
        if (device == std::string("fifo")) {
            ASSERT_EQ(mkfifo("settings.json", 0644), 0);
        } else {
            fs::create_symlink(device, "settings.json");
        }
        const auto type = fs::symlink_status("settings.json").type();
        EXPECT_TRUE(returnsInChild([] {
            autoUpdate = false;
            settingsLoadHook();
            settingsSaveHook();
            return !autoUpdate && gameLoads == 1 && gameSaves == 1;
        }));
        EXPECT_EQ(fs::symlink_status("settings.json").type(), type);
        EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
    }
}

// The game's file may be a link to a file elsewhere, and may be readable by its owner alone.
TEST_F(SettingsHooks, SaveKeepsALinkAndThePermissionBits) {
    fs::create_directory("profile");
    std::ofstream("profile/settings.json", std::ios::binary) << R"({"volume": 30})";
    ASSERT_EQ(chmod("profile/settings.json", 0600), 0);
    fs::create_symlink("profile/settings.json", "settings.json");
    autoUpdate = false;
    settingsSaveHook();
    EXPECT_TRUE(fs::is_symlink("settings.json"));
    EXPECT_EQ(settingsText(),
              std::optional<std::string>("{\n  \"auto-updater\": false,\n  \"volume\": 30\n}"));
    struct stat status {};
    ASSERT_EQ(stat("profile/settings.json", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator("profile"), fs::directory_iterator()), 1);
}

// The box changes the setting at once; the file follows at the game's next save.
TEST_F(SettingsHooks, TickingTheBoxChangesTheSettingButWritesNothing) {
    writeSettings(R"({"auto-updater": false})");
    settingsLoadHook();
    // autoUpdate starts out true, so false here can only come from the file.
    ASSERT_FALSE(autoUpdate);
    onAutoUpdateToggled(nullptr, true);
    EXPECT_TRUE(autoUpdate);
    EXPECT_EQ(settingsText(), std::optional<std::string>(R"({"auto-updater": false})"));
    settingsSaveHook();
    EXPECT_EQ(settingsText(), std::optional<std::string>("{\n  \"auto-updater\": true\n}"));
}

} // namespace
} // namespace brindle
