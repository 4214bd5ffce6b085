// karstwell.exe under Wine with Brindle-Core.dll, in a window: Brindle's widgets on the game's
// screens, the trace and the screenshots.
#include "tests/standin/run_game.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using standin::test::makeGameDir;
using standin::test::readTrace;
using standin::test::runGame;
using standin::test::TempDir;

// Plays a script in a window; the trace and the screenshots are written into dir.
standin::test::GameRun play(const TempDir& dir, const fs::path& game, const std::string& script) {
    std::ofstream(dir.path() / "script.txt") << script;
    return runGame({"--brindle", BRINDLE_CORE_PATH, "--game-dir", game.string(), "--script",
                    (dir.path() / "script.txt").string(), "--trace", (dir.path() / "trace.jsonl").string()},
                   dir.path());
}

bool traced(const std::vector<nlohmann::json>& trace, const std::string& text) {
    for (const auto& record : trace)
        if (record.contains("text") && record["text"] == text)
            return true;
    return false;
}

// Brindle's own widgets and detours in the Windows game: its section on the options screen, and its
// setting written after the game's save.
TEST(WindowsGameWindow, BrindlesOptionsSectionIsShownAndItsSettingSaved) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), R"({"auto-updater": false})");
    const fs::path shot = dir.path() / "options.png";
    const auto run = play(dir, game,
                          "frames 3\nclick 640 340\nframes 5\nscreenshot " + shot.string() +
                              "\nclick 571 148\nframes 3\nmove 640 250\nscroll 0 -9\nframes 2\n"
                              "key ESCAPE\nframes 3\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto trace = readTrace(dir.path() / "trace.jsonl");
    EXPECT_TRUE(traced(trace, "Brindle Options:"));
    EXPECT_TRUE(traced(trace, "Auto-Update"));
    // The relabelled button lies low in the box: it is drawn once the box is scrolled down.
    EXPECT_TRUE(traced(trace, "SUPER ULTRA SECRET 8D MODE!!!"));
    EXPECT_TRUE(fs::exists(shot));
    const auto settings = nlohmann::json::parse(standin::test::readFile(game / "settings.json"));
    EXPECT_EQ(settings.value("auto-updater", false), true) << settings.dump();
}

bool tracedWithin(const std::vector<nlohmann::json>& trace, const std::string& part) {
    for (const auto& record : trace)
        if (record.contains("text") && record["text"].get<std::string>().find(part) != std::string::npos)
            return true;
    return false;
}

// The Mods button opens Brindle's mod menu; the details of a mod whose DLL would not load name it
// with the loader's Windows path.
TEST(WindowsGameWindow, TheModMenuShowsALoadErrorWithItsWindowsPath) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    fs::create_directories(game / "mods" / "broken");
    std::ofstream(game / "mods" / "broken" / "mod.dll") << "not a library";
    std::ofstream(game / "mods" / "broken" / "info.json5")
        << "{ id: 'broken', name: 'Broken', author: 'tests', description: '', version: '1.0', "
           "gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {} }\n";
    const fs::path shot = dir.path() / "menu.png";
    const auto run =
        play(dir, game,
             "frames 3\nclick 105 41\nframes 3\nclick 300 94\nframes 3\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto trace = readTrace(dir.path() / "trace.jsonl");
    bool menuPushed = false;
    for (const auto& record : trace)
        menuPushed = menuPushed || (record.contains("push") && record["push"] == "brindle::StateModMenu");
    EXPECT_TRUE(menuPushed);
    EXPECT_TRUE(traced(trace, "Loaded 0 Mods (+1 Failed to load)"));
    EXPECT_TRUE(tracedWithin(trace, R"(Failed to load Mod DLL at path "./mods\broken\mod.dll")"));
    EXPECT_TRUE(fs::exists(shot));
}

// A mod in a folder whose name is not ASCII loads, and its row shows its own icon: the texture's
// file name is the ANSI text that fopen reads. The trace, JSON, shows the byte of "é" replaced.
TEST(WindowsGameWindow, TheIconOfAModInAFolderWithANonAsciiNameIsDrawn) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    const fs::path folder = game / "mods" / L"r\u00e9tro";
    fs::create_directories(folder);
    fs::copy_file(PROBE_MOD, folder / "mod.dll");
    fs::copy_file(game / "assets" / "modloader" / "X.png", folder / "icon.png");
    std::ofstream(folder / "info.json5")
        << "{ id: 'retro', name: 'Retro', author: 'tests', description: '', version: '1.0', "
           "gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {} }\n";
    const auto run = play(dir, game, "frames 3\nclick 105 41\nframes 3\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto trace = readTrace(dir.path() / "trace.jsonl");
    EXPECT_TRUE(traced(trace, "Loaded 1 Mod"));
    std::set<std::string> images;
    for (const auto& record : trace)
        if (record.contains("quad") && record["w"] == 72 && record["h"] == 72)
            images.insert(record["quad"].get<std::string>());
    ASSERT_EQ(images.size(), 1u) << run.err;
    const std::string icon = *images.begin();
    EXPECT_EQ(icon.rfind("./mods\\r", 0), 0u) << icon;
    EXPECT_TRUE(icon.ends_with("tro\\icon.png")) << icon;
}

TEST(WindowsGameWindow, TheTitleScreenIsDrawnAndShot) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    const fs::path shot = dir.path() / "title.png";
    const auto run = play(dir, game, "frames 3\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << run.err;
    std::set<unsigned> colours;
    for (int i = 0; i < width * height; ++i)
        colours.insert(unsigned(pixels[3 * i]) << 16 | unsigned(pixels[3 * i + 1]) << 8 | pixels[3 * i + 2]);
    stbi_image_free(pixels);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_GT(colours.size(), 2u) << "a blank screenshot";
    bool titleTraced = false;
    for (const auto& record : readTrace(dir.path() / "trace.jsonl"))
        titleTraced = titleTraced || record.dump().find("KARSTWELL") != std::string::npos;
    EXPECT_TRUE(titleTraced);
}

} // namespace
