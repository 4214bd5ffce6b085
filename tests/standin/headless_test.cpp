// The game program without a window: Brindle's loader tests start it this way.
#include <fstream>

#include <gtest/gtest.h>

#include "run_game.hpp"

namespace {

using standin::test::makeGameDir;
using standin::test::runGame;
using standin::test::TempDir;

} // namespace

// The name is set in settings.json and looked for in the printed settings, which shows that the
// file was read and not only that defaults were printed.
TEST(Headless, RunsTheSettingsLoadAndExits) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), R"({"playerName": "Headless Hal", "auto-updater": false})");
    const auto run = runGame({"--headless", "--no-brindle", "--game-dir", game.string()}, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("settings loaded: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"playerName\":\"Headless Hal\""), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(Headless, StartsWithBrindle) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    const auto run =
        runGame({"--headless", "--brindle", BRINDLE_CORE_PATH, "--game-dir", game.string()}, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("settings loaded: "), std::string::npos) << run.out;
    // The exit status cannot show that the library was loaded, since a run with a missing one also
    // ends with 0; the absence of this message has to be checked as well.
    EXPECT_EQ(run.err.find("Brindle not loaded"), std::string::npos) << run.err;
}

// The path points into the test's own temporary folder, where nothing creates such a file. The
// failure goes to the error output, while the settings are still loaded and the status stays 0.
TEST(Headless, AMissingBrindleIsReportedAndTheGameGoesOn) {
    TempDir dir;
    const auto game = makeGameDir(dir.path());
    const auto run = runGame(
        {"--headless", "--brindle", (dir.path() / "nowhere.so").string(), "--game-dir", game.string()},
        dir.path());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.err.find("Brindle not loaded"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("settings loaded: "), std::string::npos);
}

// Bad options and bad scripts share exit status 2, so the messages tell them apart.
TEST(Headless, BadOptionsAndScriptsStopBeforeTheGame) {
    TempDir dir;
    const auto badOption = runGame({"--frobnicate"}, dir.path());
    EXPECT_EQ(badOption.exitStatus, 2);
    EXPECT_NE(badOption.err.find("unknown option: --frobnicate"), std::string::npos);
    EXPECT_NE(badOption.err.find("usage: karstwell"), std::string::npos);

    std::ofstream(dir.path() / "bad.txt") << "frames 1\nfly away\n";
    const auto badScript =
        runGame({"--no-brindle", "--script", (dir.path() / "bad.txt").string()}, dir.path());
    EXPECT_EQ(badScript.exitStatus, 2);
    EXPECT_NE(badScript.err.find("line 2: unknown command: fly"), std::string::npos) << badScript.err;
}
