// The title screen with Brindle loaded, as a player sees it: the stand-in game runs with real mod
// folders under an X server of its own, and its trace tells where every line and image landed.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/standin/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using standin::test::makeGameDir;
using standin::test::readTrace;
using standin::test::runGame;
using standin::test::TempDir;

// A mod folder with a manifest (id = folder unless overridden; a null member drops the key) and a
// copy of the plain test mod as its DLL.
void addMod(const fs::path& game, const std::string& folder,
            const nlohmann::json& overrides = nlohmann::json::object()) {
    const fs::path dir = game / "mods" / folder;
    fs::create_directories(dir);
    nlohmann::json manifest = {{"id", folder},        {"name", folder + " mod"},
                               {"author", "Tester"},  {"description", ""},
                               {"version", "1.0"},    {"gameVersion", "0.2.1.4"},
                               {"modDLL", "mod.dll"}, {"dependencies", nlohmann::json::object()}};
    for (const auto& [key, value] : overrides.items()) {
        if (value.is_null()) {
            manifest.erase(key);
        } else {
            manifest[key] = value;
        }
    }
    std::ofstream(dir / "info.json5") << manifest.dump(2);
    fs::copy_file(PLAIN_MOD_LIBRARY, dir / "mod.dll");
}

struct GameResult {
    standin::test::GameRun game;
    std::vector<nlohmann::json> trace;
};

GameResult play(const TempDir& dir, const fs::path& game, const std::string& script) {
    std::ofstream(dir.path() / "script.txt") << script;
    GameResult run;
    run.game =
        runGame({"--game-dir", game.string(), "--brindle", BRINDLE_CORE_PATH, "--script",
                 (dir.path() / "script.txt").string(), "--trace", (dir.path() / "trace.jsonl").string()},
                dir.path(), true);
    run.trace = readTrace(dir.path() / "trace.jsonl");
    return run;
}

// The records of one frame that draw text or place images.
std::vector<nlohmann::json> frame(const std::vector<nlohmann::json>& trace, long number) {
    std::vector<nlohmann::json> records;
    for (const nlohmann::json& r : trace) {
        if (r["frame"] == number && (r.contains("text") || r.contains("quad"))) {
            records.push_back(r);
        }
    }
    return records;
}

std::optional<nlohmann::json> line(const std::vector<nlohmann::json>& records, const std::string& text) {
    for (const nlohmann::json& r : records) {
        if (r.contains("text") && r["text"] == text) {
            return r;
        }
    }
    return std::nullopt;
}

struct Placement {
    std::string image;  // file name in Brindle's folder
    std::string rect;   // "x y w h" in window pixels
    std::string source; // "x y w h" in texture pixels
};

std::string numbers(const nlohmann::json& r, std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* key : keys) {
        out += (out.empty() ? "" : " ") + std::to_string(r[key].get<int>());
    }
    return out;
}

// What Brindle's images show, in drawing order, as "file x y w h sx sy sw sh". The digit quad is
// placed and then given its atlas cell: a digit shows as the second of those two records.
std::vector<std::string> brindleImages(const std::vector<nlohmann::json>& records) {
    const std::string folder = "assets/modloader/";
    std::vector<Placement> placed;
    for (const nlohmann::json& r : records) {
        if (r.contains("quad") && r["quad"].get<std::string>().rfind(folder, 0) == 0) {
            const auto& src = r["source"];
            placed.push_back(
                {r["quad"].get<std::string>().substr(folder.size()), numbers(r, {"x", "y", "w", "h"}),
                 std::to_string(src[0].get<int>()) + " " + std::to_string(src[1].get<int>()) + " " +
                     std::to_string(src[2].get<int>()) + " " + std::to_string(src[3].get<int>())});
        }
    }
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const bool cellFollows = i + 1 < placed.size() && placed[i + 1].image == placed[i].image &&
                                 placed[i + 1].rect == placed[i].rect;
        if (!cellFollows) {
            shown.push_back(placed[i].image + " " + placed[i].rect + " " + placed[i].source);
        }
    }
    return shown;
}

constexpr long shownFrame = 2; // the title screen has been drawn twice by then

struct Screen {
    const char* name;
    std::vector<std::pair<std::string, nlohmann::json>> mods;
    std::string button;
    std::vector<std::string> images; // file, window rectangle, texture part
};

class TitleScreen : public testing::TestWithParam<Screen> {};

TEST_P(TitleScreen, ShowsVersionModsButtonAndCounters) {
    const Screen& s = GetParam();
    TempDir dir;
    const fs::path game = makeGameDir(dir.path(), "{}");
    fs::create_directories(game / "mods");
    for (const auto& [folder, overrides] : s.mods) {
        addMod(game, folder, overrides);
    }
    const GameResult run = play(dir, game, "frames 4\n");
    ASSERT_EQ(run.game.exitStatus, 0) << run.game.err;

    const auto records = frame(run.trace, shownFrame);
    const auto version = line(records, "Brindle v2.0");
    ASSERT_TRUE(version) << "no version label";
    EXPECT_EQ((*version)["x"], 5);
    EXPECT_EQ((*version)["y"], 5);

    const auto button = line(records, s.button);
    ASSERT_TRUE(button) << "no " << s.button;
    // The label sits inside the 200 x 32 button at (5, 25).
    EXPECT_GT((*button)["x"].get<int>(), 5);
    EXPECT_LT((*button)["x"].get<int>(), 105);
    EXPECT_GE((*button)["y"].get<int>(), 25);
    EXPECT_LT((*button)["y"].get<int>(), 57);

    EXPECT_EQ(brindleImages(records), s.images);
}

const nlohmann::json loads = nlohmann::json::object();
const nlohmann::json noAuthor = {{"author", nullptr}};         // a critical error; the mod is not loaded
const nlohmann::json unnamed = {{"name", ""}, {"author", ""}}; // two warnings; the mod loads

INSTANTIATE_TEST_SUITE_P(
    WithMods, TitleScreen,
    testing::Values(Screen{"NoMods", {}, "Mods (0)", {}},
                    Screen{"CleanMods", {{"alpha", loads}, {"beta", loads}}, "Mods (2)", {}},
                    Screen{"ErrorsAndWarnings",
                           {{"alpha", loads}, {"broken", noAuthor}, {"unnamed", unnamed}},
                           "Mods (2)",
                           {"critical-error.png 210 25 16 16 0 0 16 16", "numbers.png 219 32 8 10 0 10 8 10",
                            "warning.png 250 25 16 16 0 0 16 16", "numbers.png 259 32 8 10 0 20 8 10"}},
                    Screen{"OnlyWarningsTakeTheFirstPlace",
                           {{"unnamed", unnamed}},
                           "Mods (1)",
                           {"warning.png 210 25 16 16 0 0 16 16", "numbers.png 219 32 8 10 0 20 8 10"}},
                    Screen{
                        "OnlyCriticalErrors",
                        {{"broken", noAuthor}, {"broken2", noAuthor}, {"broken3", noAuthor}},
                        "Mods (0)",
                        {"critical-error.png 210 25 16 16 0 0 16 16", "numbers.png 219 32 8 10 8 0 8 10"}}),
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A click on the button pushes the mod menu once, over the title screen, which comes back on Escape.
TEST(TitleScreenButton, OpensTheModMenuOnce) {
    TempDir dir;
    const fs::path game = makeGameDir(dir.path(), "{}");
    addMod(game, "alpha");
    const GameResult run = play(dir, game, "frames 2\nclick 105 41\nframes 3\nkey ESCAPE\nframes 3\n");
    ASSERT_EQ(run.game.exitStatus, 0) << run.game.err;

    std::vector<std::string> changes;
    for (const nlohmann::json& r : run.trace) {
        for (const char* kind : {"push", "pop"}) {
            if (r.contains(kind)) {
                const std::string state = r[kind];
                changes.push_back(std::string(kind) + " " +
                                  (state.ends_with("StateModMenu") ? std::string("StateModMenu") : state));
            }
        }
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"push TitleScreen", "push StateModMenu", "pop StateModMenu",
                                                 "pop TitleScreen"}));
    // The title screen is drawn again, with its widgets, once the menu is gone.
    long lastFrame = 0;
    for (const nlohmann::json& r : run.trace) {
        lastFrame = std::max(lastFrame, r["frame"].get<long>());
    }
    EXPECT_TRUE(line(frame(run.trace, lastFrame - 1), "Mods (1)"));
}

} // namespace
