// The game program in a window, driven by scripts and watched through its trace, its settings file
// and its screenshots. Each run has an X server of its own; it runs without Brindle unless a test
// says otherwise.
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "run_game.hpp"

namespace {

using standin::test::makeGameDir;
using standin::test::readFile;
using standin::test::readTrace;
using standin::test::runGame;
using standin::test::TempDir;

struct ScriptedRun {
    standin::test::GameRun run;
    std::vector<nlohmann::json> trace;
};

ScriptedRun play(const TempDir& dir, const std::filesystem::path& game, const std::string& script,
                 const std::string& brindle = {}) {
    std::ofstream(dir.path() / "script.txt") << script;
    std::vector<std::string> args = {"--game-dir", game.string(),
                                     "--script",   (dir.path() / "script.txt").string(),
                                     "--trace",    (dir.path() / "trace.jsonl").string()};
    if (brindle.empty()) {
        args.push_back("--no-brindle");
    } else {
        args.insert(args.end(), {"--brindle", brindle});
    }
    ScriptedRun result{runGame(args, dir.path(), true), {}};
    result.trace = readTrace(dir.path() / "trace.jsonl");
    return result;
}

// Frame by frame, the y at which the text line was drawn.
std::map<long, int> linePositions(const std::vector<nlohmann::json>& trace, const std::string& text) {
    std::map<long, int> positions;
    for (const nlohmann::json& r : trace) {
        if (r.contains("text") && r["text"] == text) {
            positions[r["frame"].get<long>()] = r["y"].get<int>();
        }
    }
    return positions;
}

// "push X" / "pop X" with its frame.
std::vector<std::string> stateChanges(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> changes;
    for (const nlohmann::json& r : trace) {
        for (const char* kind : {"push", "pop"}) {
            if (r.contains(kind)) {
                changes.push_back(std::to_string(r["frame"].get<long>()) + " " + kind + " " +
                                  r[kind].get<std::string>());
            }
        }
    }
    return changes;
}

} // namespace

// The options screen (1280 x 720): its box spans x 380 to 900 from y 90, 320 pixels tall, with
// 180 pixels to scroll; the Fullscreen check box sits at y 135 until the box scrolls.
TEST(GameWindow, OptionsBoxScrollsDragsAndSavesAToggledOption) {
    TempDir dir;
    const auto game =
        makeGameDir(dir.path(), R"({"auto-updater": false, "someMod": {"level": 3}, "volume": 30})");
    const auto [run, trace] = play(dir, game,
                                   "frames 2\n"
                                   "click 640 340\n" // Options
                                   "frames 2\n"
                                   "click 600 142\n" // Fullscreen
                                   "frames 2\n"
                                   "move 640 250\n"
                                   "scroll 0 -2\n"
                                   "frames 2\n"
                                   "press 891 200\n" // the vertical scroll bar
                                   "move 891 230\n"
                                   "move 891 257\n"
                                   "release 891 257\n"
                                   "frames 2\n"
                                   "key ESCAPE\n"
                                   "frames 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    EXPECT_EQ(stateChanges(trace), (std::vector<std::string>{"0 push TitleScreen", "2 push OptionsScreen",
                                                             "10 pop OptionsScreen", "12 pop TitleScreen"}));
    const auto fullscreen = linePositions(trace, "Fullscreen");
    ASSERT_TRUE(fullscreen.count(5) && fullscreen.count(7));
    EXPECT_EQ(fullscreen.at(5), 135);
    EXPECT_EQ(fullscreen.at(7), 135 - 40); // two steps of 20
    // The drag takes Fullscreen out of the box, where it is no longer drawn; Music, lower down,
    // shows how far the content moved.
    EXPECT_FALSE(fullscreen.count(9));
    const auto music = linePositions(trace, "Music");
    ASSERT_TRUE(music.count(7) && music.count(9));
    EXPECT_LT(music.at(9), music.at(7) - 40) << "the drag moved the content further";

    const nlohmann::json settings = nlohmann::json::parse(readFile(game / "settings.json"));
    EXPECT_EQ(settings["fullscreen"], true);
    EXPECT_EQ(settings["volume"], 30);
    EXPECT_EQ(settings["auto-updater"], false);
    EXPECT_EQ(settings["someMod"], nlohmann::json::parse(R"({"level": 3})"));
}

// Keys type characters as a keyboard would: into the focused player name field of the box.
TEST(GameWindow, TypingIntoThePlayerNameSavesIt) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), R"({"playerName": "Bob"})");
    const auto [run, trace] = play(dir, game,
                                   "frames 2\nclick 640 340\nframes 2\n"
                                   "click 640 400\n" // the player name field
                                   "key BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\n"
                                   "key A shift\nkey N\nkey N\nkey 2\nkey ENTER\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(readFile(game / "settings.json"))["playerName"], "Ann2");
}

TEST(GameWindow, TitleScreenshotShowsMoreThanTheBackground) {
    TempDir dir;
    const auto game = makeGameDir(dir.path());
    const auto shot = dir.path() / "title.png";
    const auto [run, trace] = play(dir, game, "frames 2\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    std::size_t differing = 0;
    std::set<std::uint32_t> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + 3 * i;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        differing += p[0] != pixels[0] || p[1] != pixels[1] || p[2] != pixels[2];
    }
    stbi_image_free(pixels);
    EXPECT_GT(differing, 10000u);
    EXPECT_GE(colours.size(), 3u);
}

TEST(GameWindow, CloseRequestAndQuitButtonEndTheGame) {
    const std::pair<const char*, const char*> ways[] = {
        {"close request", "frames 2\nclose\nframes 5\n"},
        {"Quit button", "frames 2\nclick 640 400\nframes 5\n"}};
    for (const auto& [way, script] : ways) {
        TempDir dir;
        const auto [run, trace] = play(dir, makeGameDir(dir.path()), script);
        EXPECT_EQ(run.exitStatus, 0) << way << ": " << run.err;
        ASSERT_FALSE(trace.empty()) << way;
        EXPECT_EQ(trace.back()["frame"], 2) << way;
        EXPECT_EQ(trace.back()["pop"], "TitleScreen") << way;
    }
}

// The title is centred: a narrower window moves it left by half the difference.
TEST(GameWindow, AResizeReachesTheScreens) {
    TempDir dir;
    const auto [run, trace] = play(dir, makeGameDir(dir.path()), "frames 2\nresize 800 600\nframes 5\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::map<long, int> titleX;
    for (const nlohmann::json& r : trace) {
        if (r.contains("text") && r["text"] == "KARSTWELL") {
            titleX[r["frame"].get<long>()] = r["x"].get<int>();
        }
    }
    ASSERT_TRUE(titleX.count(1) && titleX.count(6));
    EXPECT_EQ(titleX.at(1) - titleX.at(6), (1280 - 800) / 2);
}

TEST(GameWindow, RunsWithBrindle) {
    TempDir dir;
    const auto [run, trace] = play(dir, makeGameDir(dir.path(), "{}"), "frames 3\n", BRINDLE_CORE_PATH);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find("Brindle not loaded"), std::string::npos) << run.err;
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["push"], "TitleScreen");
}
