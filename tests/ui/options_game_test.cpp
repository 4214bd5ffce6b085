// The options screen and the auto-update setting end to end: the stand-in game with Brindle loaded,
// driven by scripts on an X server of its own and watched through its trace and its settings file.
#include "tests/standin/run_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace brindle {
namespace {

using standin::test::makeGameDir;
using standin::test::readFile;
using standin::test::readTrace;
using standin::test::runGame;
using standin::test::TempDir;

constexpr const char* openOptions = "frames 2\nclick 640 340\nframes 3\n";
constexpr long optionsFrame = 4;

struct Line {
    int x;
    int y;
};

// The text lines of one frame, by text.
std::map<std::string, Line> linesOf(const std::vector<nlohmann::json>& trace, long frame) {
    std::map<std::string, Line> lines;
    for (const nlohmann::json& r : trace) {
        if (r.contains("text") && r["frame"] == frame) {
            lines[r["text"].get<std::string>()] = {r["x"].get<int>(), r["y"].get<int>()};
        }
    }
    return lines;
}

std::vector<nlohmann::json> play(const TempDir& dir, const std::filesystem::path& game,
                                 const std::string& script, bool withBrindle) {
    std::ofstream(dir.path() / "script.txt") << script;
    std::vector<std::string> args = {"--game-dir", game.string(),
                                     "--script",   (dir.path() / "script.txt").string(),
                                     "--trace",    (dir.path() / "trace.jsonl").string()};
    if (withBrindle) {
        args.insert(args.end(), {"--brindle", BRINDLE_CORE_PATH});
    } else {
        args.push_back("--no-brindle");
    }
    const standin::test::GameRun run = runGame(args, dir.path(), true);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return readTrace(dir.path() / "trace.jsonl");
}

// The game's own options, as the game draws them without Brindle and with it.
TEST(OptionsScreenWithBrindle, BrindlesSectionSitsAboveTheGamesOptionsMovedDown) {
    TempDir plainDir;
    TempDir brindleDir;
    // The box is then scrolled by 180 pixels, the whole range without Brindle, to bring its lower
    // lines into view: what lies wholly outside the box is not drawn.
    const std::string script = std::string(openOptions) + "move 640 250\nscroll 0 -9\nframes 2\n";
    const auto plainTrace = play(plainDir, makeGameDir(plainDir.path(), "{}"), script, false);
    const auto brindleTrace = play(brindleDir, makeGameDir(brindleDir.path(), "{}"), script, true);
    const auto plain = linesOf(plainTrace, optionsFrame);
    const auto withBrindle = linesOf(brindleTrace, optionsFrame);
    ASSERT_TRUE(plain.contains("Fullscreen"));

    // The box starts at y 90: the heading 20 below its top, the check box 50.
    ASSERT_TRUE(withBrindle.contains("Brindle Options:"));
    EXPECT_EQ(withBrindle.at("Brindle Options:").y, 110);
    ASSERT_TRUE(withBrindle.contains("Auto-Update"));
    EXPECT_GE(withBrindle.at("Auto-Update").y, 140);
    EXPECT_LT(withBrindle.at("Auto-Update").y, 140 + 25);

    const auto scrolledPlain = linesOf(plainTrace, optionsFrame + 2);
    const auto scrolledWithBrindle = linesOf(brindleTrace, optionsFrame + 2);
    const struct {
        const char* text;
        const std::map<std::string, Line>& plain;
        const std::map<std::string, Line>& withBrindle;
    } inBox[] = {
        {"Video", plain, withBrindle},
        {"Fullscreen", plain, withBrindle},
        {"VSync", plain, withBrindle},
        {"Audio", plain, withBrindle},
        {"Volume", plain, withBrindle},
        {"Music", plain, withBrindle},
        {"Player name", scrolledPlain, scrolledWithBrindle},
        {"Back", scrolledPlain, scrolledWithBrindle},
    };
    for (const auto& line : inBox) {
        ASSERT_TRUE(line.plain.contains(line.text) && line.withBrindle.contains(line.text)) << line.text;
        EXPECT_EQ(line.withBrindle.at(line.text).y, line.plain.at(line.text).y + 75) << line.text;
        EXPECT_EQ(line.withBrindle.at(line.text).x, line.plain.at(line.text).x) << line.text;
    }
    // Outside the box nothing moves.
    EXPECT_EQ(withBrindle.at("Options").y, plain.at("Options").y);
    EXPECT_TRUE(scrolledWithBrindle.contains("SUPER ULTRA SECRET 8D MODE!!!"));
}

// Unticked in one run, "auto-updater" is saved with the game's next save, comes back after a restart
// and is saved again unchanged; the game's other settings keep their values.
TEST(OptionsScreenWithBrindle, AutoUpdateSurvivesASaveAndARestart) {
    TempDir dir;
    const auto game = makeGameDir(
        dir.path(), R"({"auto-updater": true, "someMod": {"level": 3}, "volume": 30, "vsync": true})");

    const auto first =
        play(dir, game,
             std::string(openOptions) + "click 600 147\n"           // Auto-Update
                                        "frames 2\nclick 600 217\n" // Fullscreen: the game saves
                                        "frames 2\n",
             true);
    const auto lines = linesOf(first, optionsFrame);
    ASSERT_TRUE(lines.contains("Auto-Update") && lines.contains("Fullscreen"));
    ASSERT_EQ(lines.at("Fullscreen").y, 210) << "the clicks above aim at the lines drawn";
    nlohmann::json settings = nlohmann::json::parse(readFile(game / "settings.json"));
    EXPECT_EQ(settings["auto-updater"], false);
    EXPECT_EQ(settings["fullscreen"], true);
    EXPECT_EQ(settings["volume"], 30);
    EXPECT_EQ(settings["vsync"], true);
    EXPECT_EQ(settings["someMod"], nlohmann::json::parse(R"({"level": 3})"));

    play(dir, game, std::string(openOptions) + "click 600 217\nframes 2\n", true); // Fullscreen again
    settings = nlohmann::json::parse(readFile(game / "settings.json"));
    EXPECT_EQ(settings["auto-updater"], false);
    EXPECT_EQ(settings["fullscreen"], false);
    EXPECT_EQ(settings["volume"], 30);
    EXPECT_EQ(settings["someMod"], nlohmann::json::parse(R"({"level": 3})"));
}

} // namespace
} // namespace brindle
