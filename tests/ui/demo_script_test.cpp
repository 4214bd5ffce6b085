// The demo's script over the example mods reaches every screen it means to show: its clicks are at
// window positions, so a change of layout that moves a target shows up here first.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/standin/run_game.hpp"

namespace {

namespace fs = std::filesystem;

// The frames in which a visible line with exactly this text was drawn.
std::vector<long> framesShowing(const std::vector<nlohmann::json>& trace, const std::string& text) {
    std::vector<long> frames;
    for (const nlohmann::json& r : trace) {
        if (r.contains("text") && r["text"] == text && r["visible"] == true) {
            frames.push_back(r["frame"].get<long>());
        }
    }
    return frames;
}

TEST(DemoScript, WalksThroughEveryScreenOverTheExampleMods) {
    standin::test::TempDir dir;
    const fs::path game = standin::test::makeGameDir(dir.path());
    fs::copy(fs::path(STANDIN_GAME_DIR) / "mods", game / "mods", fs::copy_options::recursive);
    fs::remove(game / "mods" / "selected.json");
    fs::remove(game / "mods" / ".modsList.json");
    fs::copy_file(fs::path(STANDIN_GAME_DIR) / "settings.json", game / "settings.json");

    // The script names its screenshots relative to where the game is started.
    const fs::path home = fs::current_path();
    fs::current_path(dir.path());
    const standin::test::GameRun run =
        standin::test::runGame({"--game-dir", game.string(), "--brindle", BRINDLE_CORE_PATH, "--script",
                                DEMO_SCRIPT, "--trace", (dir.path() / "trace.jsonl").string()},
                               dir.path(), true);
    fs::current_path(home);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto trace = standin::test::readTrace(dir.path() / "trace.jsonl");

    for (const char* shot : {"demo-1-title.png", "demo-2-mod-menu.png", "demo-3-mod-unticked.png",
                             "demo-4-options.png", "demo-5-mod-menu-again.png"}) {
        EXPECT_TRUE(fs::exists(dir.path() / shot)) << shot;
    }
    std::vector<std::string> states;
    for (const nlohmann::json& r : trace) {
        if (r.contains("push")) {
            const std::string state = r["push"];
            states.push_back(state.ends_with("StateModMenu") ? "StateModMenu" : state);
        }
    }
    EXPECT_EQ(states,
              (std::vector<std::string>{"TitleScreen", "StateModMenu", "OptionsScreen", "StateModMenu"}));

    EXPECT_FALSE(framesShowing(trace, "Mods (4)").empty());
    // The late-start mod's details: its heading line and its two warnings.
    EXPECT_FALSE(framesShowing(trace, "example.late-start v1.0").empty());
    EXPECT_FALSE(framesShowing(trace, "   - info.json5: \"author\" string is empty").empty());
    // Unticking Retro Palette brings the notice, which stays when the menu opens again.
    const auto notice = framesShowing(trace, "RESTART THE GAME TO APPLY CHANGES");
    ASSERT_FALSE(notice.empty());
    const auto options = framesShowing(trace, "Brindle Options:");
    ASSERT_FALSE(options.empty());
    EXPECT_TRUE(std::any_of(notice.begin(), notice.end(), [&](long f) { return f > options.back(); }))
        << "the notice is gone when the menu opens again";
    EXPECT_EQ(standin::test::readFile(game / "mods" / "selected.json").find("example.retro"),
              std::string::npos);
}

} // namespace
