// The mod menu in the stand-in game, with real mod folders and DLLs, watched through the game's
// trace (every text line and textured quad with its window position) and the selection file.
// Window 1280 x 720: both boxes 588 x 636 at y 42, the list at x 42, the panel at x 650; rows
// 554 wide at list content (12, 12 + 92 k), that is window (54, 54 + 92 k).
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include "../standin/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using standin::test::readFile;
using standin::test::TempDir;

// The menu's class as the stand-in names it.
const std::string menuClass = "brindle::StateModMenu";
constexpr int listX = 42;
constexpr int panelX = 650;
constexpr int boxY = 42;
constexpr int rowX = listX + 12;
int rowY(int k) {
    return boxY + 12 + 92 * k;
}

struct Mod {
    std::string folder;
    std::string manifest;
    bool dll = true;
    std::vector<std::string> externals;
    bool icon = false; // an "icon.png" of 28 x 28
};

// Three mods in id order: Alpha loads and has dependencies and an external DLL; beta loads with a
// warning (its game version differs); gamma's DLL is missing, a critical error, and its author is
// empty, a warning.
const std::vector<Mod> threeMods = {
    {"alpha",
     R"({id: 'Alpha', name: 'Alpha Lamps', author: 'Ann', version: '1.2', gameVersion: '0.2.1.4',
        description: 'Lamps for the caves.', modDLL: 'mod.dll', externalDLLs: ['helper.dll'],
        dependencies: {beta: '>= 1.0', ghost: '?'}})",
     true,
     {"helper.dll"},
     true},
    {"beta",
     R"({id: 'beta', name: 'Beta Tools', author: 'Bo', version: '1.5', gameVersion: '0.1',
        description: '', modDLL: 'mod.dll', dependencies: {}})",
     true,
     {},
     false},
    {"gamma",
     R"({id: 'gamma', name: 'Gamma', author: '', version: '3', gameVersion: '0.2.1.4',
        description: 'Never loads.', modDLL: 'gone.dll', dependencies: {}})",
     false,
     {},
     false},
};

struct Session {
    fs::path makeGame(const std::vector<Mod>& mods) {
        game = standin::test::makeGameDir(dir.path(), "{}");
        for (const Mod& mod : mods) {
            const fs::path folder = game / "mods" / mod.folder;
            fs::create_directories(folder);
            std::ofstream(folder / "info.json5") << mod.manifest;
            if (mod.dll) {
                fs::copy_file(TEST_MOD_DLL, folder / "mod.dll");
            }
            for (const std::string& external : mod.externals) {
                fs::copy_file(TEST_MOD_DLL, folder / external);
            }
            if (mod.icon) {
                fs::copy_file(game / "assets" / "modloader" / "X.png", folder / "icon.png");
            }
        }
        return game;
    }

    // Runs the script with Brindle; the trace is kept in `trace`.
    void play(const std::string& script) {
        std::ofstream(dir.path() / "script.txt") << script;
        run = standin::test::runGame({"--game-dir", game.string(), "--brindle", BRINDLE_CORE_PATH, "--script",
                                      (dir.path() / "script.txt").string(), "--trace",
                                      (dir.path() / "trace.jsonl").string()},
                                     dir.path(), true);
        trace = standin::test::readTrace(dir.path() / "trace.jsonl");
    }

    // The records of one frame.
    std::vector<json> frame(long n) const {
        std::vector<json> records;
        for (const json& r : trace) {
            if (r["frame"] == n) {
                records.push_back(r);
            }
        }
        return records;
    }
    // Where a text line was drawn in frame n, if it was.
    std::optional<std::pair<int, int>> textAt(long n, const std::string& text) const {
        for (const json& r : frame(n)) {
            if (r.contains("text") && r["text"] == text) {
                return std::make_pair(r["x"].get<int>(), r["y"].get<int>());
            }
        }
        return std::nullopt;
    }
    // Every place a text line was drawn in frame n.
    std::vector<std::pair<int, int>> placesOf(long n, const std::string& text) const {
        std::vector<std::pair<int, int>> places;
        for (const json& r : frame(n)) {
            if (r.contains("text") && r["text"] == text) {
                places.emplace_back(r["x"].get<int>(), r["y"].get<int>());
            }
        }
        return places;
    }
    // The window rectangles of every placement of the image in frame n.
    std::vector<std::array<int, 4>> quadsOf(long n, const std::string& image) const {
        std::vector<std::array<int, 4>> rects;
        for (const json& r : frame(n)) {
            if (r.contains("quad") && r["quad"] == image) {
                const std::array<int, 4> rect = {r["x"].get<int>(), r["y"].get<int>(), r["w"].get<int>(),
                                                 r["h"].get<int>()};
                if (rects.empty() || rects.back() != rect) {
                    rects.push_back(rect);
                }
            }
        }
        return rects;
    }
    bool drawnVisibly(long n, const std::string& text) const {
        for (const json& r : frame(n)) {
            if (r.contains("text") && r["text"] == text && r["visible"] == true && r["y"].get<int>() < 720) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> stateChanges() const {
        std::vector<std::string> changes;
        for (const json& r : trace) {
            for (const char* kind : {"push", "pop"}) {
                if (r.contains(kind)) {
                    changes.push_back(std::to_string(r["frame"].get<long>()) + " " + kind + " " +
                                      r[kind].get<std::string>());
                }
            }
        }
        return changes;
    }
    std::string selection() const { return readFile(game / "mods" / "selected.json"); }

    TempDir dir;
    fs::path game;
    standin::test::GameRun run;
    std::vector<json> trace;
};

class MenuGame : public testing::Test, protected Session {};

using Place = std::optional<std::pair<int, int>>;
Place at(int x, int y) {
    return std::make_pair(x, y);
}

TEST_F(MenuGame, ListsEveryModInIdOrderWithItsRowParts) {
    makeGame(threeMods);
    play("frames 2\nkey I\nframes 3\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const long f = 4;
    EXPECT_TRUE(textAt(f, "Mod Menu"));
    EXPECT_TRUE(drawnVisibly(f, "Loaded 2 Mods (+1 Failed to load)"));
    EXPECT_FALSE(drawnVisibly(f, "RESTART THE GAME TO APPLY CHANGES"));
    const struct {
        const char *name, *author, *version, *id;
    } rows[] = {{"Alpha Lamps", "by Ann", "v1.2", "Alpha"},
                {"Beta Tools", "by Bo", "v1.5", "beta"},
                {"Gamma", "by Unknown", "v3", "gamma"}};
    for (int k = 0; k < 3; ++k) {
        const int x = rowX + 80;
        EXPECT_EQ(textAt(f, rows[k].name), at(x, rowY(k) + 9)) << rows[k].name;
        EXPECT_EQ(textAt(f, rows[k].author), at(x, rowY(k) + 29)) << rows[k].name;
        EXPECT_EQ(textAt(f, rows[k].version), at(x, rowY(k) + 47)) << rows[k].name;
        EXPECT_EQ(textAt(f, rows[k].id), at(x, rowY(k) + 64)) << rows[k].name;
    }
    // The panel is empty until a row is clicked.
    EXPECT_FALSE(textAt(f, "Description:"));

    // Icons 72 x 72 whatever their own size, 4 pixels into the row; the placeholder without icon.png.
    using Rects = std::vector<std::array<int, 4>>;
    EXPECT_EQ(quadsOf(f, "./mods/alpha/icon.png"), (Rects{{rowX + 4, rowY(0) + 4, 72, 72}}));
    EXPECT_EQ(quadsOf(f, "assets/modloader/no_icon.png"),
              (Rects{{rowX + 4, rowY(1) + 4, 72, 72}, {rowX + 4, rowY(2) + 4, 72, 72}}));
    // Counters 4 pixels from the right edge: beta's lone warning there; gamma's critical error 6
    // pixels left of its warning. Alpha has no record and no counter.
    const int right = rowX + 554 - 4;
    EXPECT_EQ(quadsOf(f, "assets/modloader/warning.png"),
              (Rects{{right - 16, rowY(1) + 4, 16, 16}, {right - 16, rowY(2) + 4, 16, 16}}));
    EXPECT_EQ(quadsOf(f, "assets/modloader/critical-error.png"),
              (Rects{{right - 16 - 16 - 6, rowY(2) + 4, 16, 16}}));
    // One digit each, 7 left of the image's right edge and 9 above its bottom.
    EXPECT_EQ(quadsOf(f, "assets/modloader/numbers.png"), (Rects{{right - 7, rowY(1) + 4 + 7, 8, 10},
                                                                 {right - 22 - 7, rowY(2) + 4 + 7, 8, 10},
                                                                 {right - 7, rowY(2) + 4 + 7, 8, 10}}));
}

// A folder name outside ASCII is bytes to the system: its DLL loads and its icon is drawn, from the
// path the panel's texts show.
TEST_F(MenuGame, AModInAFolderWithANonAsciiNameLoadsAndShowsItsIcon) {
    const std::string folder = "r\xC3\xA9tro";
    makeGame({{folder,
               R"({id: 'retro', name: 'Retro', author: 'Ann', version: '1', gameVersion: '0.2.1.4',
                  description: '', modDLL: 'mod.dll', dependencies: {}})",
               true,
               {},
               true}});
    play("frames 2\nkey I\nframes 2\nclick 300 70\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(drawnVisibly(4, "Loaded 1 Mod"));
    // In the row and, after the click, in the panel; the placeholder nowhere.
    const std::string icon = "./mods/" + folder + "/icon.png";
    EXPECT_EQ(quadsOf(6, icon), (std::vector<std::array<int, 4>>{{rowX + 4, rowY(0) + 4, 72, 72},
                                                                 {panelX + 10, boxY + 10, 72, 72}}));
    EXPECT_TRUE(quadsOf(6, "assets/modloader/no_icon.png").empty());
}

// The screenshot shows what the trace cannot: the red tint of a mod that did not load and the
// purple frame around the row the panel shows.
TEST_F(MenuGame, FailedRowIsTintedAndTheShownRowFramed) {
    makeGame(threeMods);
    const fs::path shot = dir.path() / "menu.png";
    play("frames 2\nkey I\nframes 2\nclick 300 70\nframes 2\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = pixels + 3 * (y * width + x);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Inside the rows, left of the check boxes and right of the texts.
    const auto beta = pixel(400, rowY(1) + 40);
    const auto gamma = pixel(400, rowY(2) + 40);
    EXPECT_GT(gamma[0] - gamma[2], beta[0] - beta[2] + 20) << "gamma's row is redder than beta's";
    // The frame: 2 pixels thick, 2 pixels away from Alpha's row (54, 54, 554 x 80).
    for (const auto& [x, y] : {std::pair{300, rowY(0) - 4}, std::pair{300, rowY(0) + 80 + 2},
                               std::pair{rowX - 4, 90}, std::pair{rowX + 554 + 3, 90}}) {
        const auto p = pixel(x, y);
        EXPECT_GT(p[2], 180) << x << ", " << y;
        EXPECT_GT(p[0], 120) << x << ", " << y;
        EXPECT_LT(p[1], 100) << x << ", " << y;
    }
    // Beta's row has none.
    const auto unframed = pixel(300, rowY(1) - 4);
    EXPECT_LT(unframed[2], 100);
    stbi_image_free(pixels);
}

TEST_F(MenuGame, ClickingARowFillsThePanelWithDependenciesAndLoadErrors) {
    makeGame(threeMods);
    play("frames 2\nkey I\nframes 2\n"
         "click 300 70\nframes 2\n"    // Alpha's row, away from its check box
         "click 300 254\nframes 2\n"   // gamma's
         "click 300 162\nframes 2\n"); // beta's
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    // Alpha: header lines, then its dependencies and external DLL.
    long f = 5;
    const int px = panelX;
    EXPECT_EQ(textAt(f, "Alpha Lamps v1.2"), at(px + 86, boxY + 15));
    // The row shows the author too.
    EXPECT_EQ(placesOf(f, "by Ann"),
              (std::vector<std::pair<int, int>>{{rowX + 80, rowY(0) + 29}, {px + 86, boxY + 35}}));
    EXPECT_EQ(textAt(f, "Requires Karstwell v0.2.1.4"), at(px + 86, boxY + 53));
    EXPECT_EQ(textAt(f, "Description:"), at(px + 10, boxY + 102));
    EXPECT_EQ(textAt(f, "Lamps for the caves."), at(px + 15 + 2, boxY + 127 + 2));
    // One line of description, 12 high: its box is 17 high, the heading 25 below it.
    const int dependsY = 127 + 17 + 25;
    EXPECT_EQ(textAt(f, "Depends On:"), at(px + 10, boxY + dependsY));
    const int depBox = boxY + dependsY + 25;
    EXPECT_EQ(textAt(f, " - Beta Tools v >= 1.0"), at(px + 15, depBox + 10));
    EXPECT_EQ(textAt(f, " - ghost (optional)"), at(px + 15, depBox + 26));
    EXPECT_EQ(textAt(f, " External DLLs:"), at(px + 15, depBox + 58));
    EXPECT_EQ(textAt(f, "  - ./mods/alpha/helper.dll"), at(px + 15, depBox + 74));
    // The box ends 16 below its last line; "Load Errors:" follows 25 further down, with no record.
    EXPECT_EQ(textAt(f, "Load Errors:"), at(px + 10, depBox + 74 + 16 + 25));
    EXPECT_FALSE(textAt(f, " Critical Errors:"));
    EXPECT_FALSE(textAt(f, " Warnings:"));

    // gamma: no dependency, and the critical error of its missing DLL.
    f = 7;
    EXPECT_FALSE(textAt(f, "Alpha Lamps v1.2"));
    EXPECT_TRUE(textAt(f, " No Dependency Mods"));
    EXPECT_TRUE(textAt(f, " No External DLLs"));
    const auto errorsHeading = textAt(f, "Load Errors:");
    ASSERT_TRUE(errorsHeading);
    const int errorBox = errorsHeading->second + 25;
    EXPECT_EQ(textAt(f, " Critical Errors:"), at(px + 15, errorBox + 10));
    EXPECT_EQ(textAt(f, "   - info.json5: Mod DLL \"./mods/gamma/gone.dll\" is not found"),
              at(px + 15, errorBox + 32));
    // Its warning 42 pixels below the last critical line.
    EXPECT_EQ(textAt(f, " Warnings:"), at(px + 15, errorBox + 16 + 58));
    EXPECT_EQ(textAt(f, "   - info.json5: \"author\" string is empty"), at(px + 15, errorBox + 16 + 80));

    // beta: a warning, and a title whose description is empty.
    f = 9;
    EXPECT_TRUE(textAt(f, "Beta Tools v1.5"));
    const auto betaErrors = textAt(f, "Load Errors:");
    ASSERT_TRUE(betaErrors);
    EXPECT_EQ(textAt(f, " Warnings:"), at(px + 15, betaErrors->second + 25 + 10));
    EXPECT_EQ(textAt(f, "   - Mod's Game Version doesn't match Karstwell's version!"),
              at(px + 15, betaErrors->second + 25 + 32));
}

TEST_F(MenuGame, TickingABoxRewritesTheSelectionAndTheNotice) {
    makeGame(threeMods);
    // beta's box: content (12 + 554 - 25, 104 + 55), window (583, 201) and 16 square.
    play("frames 2\nkey I\nframes 2\n"
         "click 590 208\nframes 2\n"
         "screenshot " +
         (dir.path() / "unticked.png").string() +
         "\n"
         "key ESCAPE\nframes 2\nkey I\nframes 2\n" // the edit survives a reopening
         "click 590 208\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(selection(), "[\n  \"Alpha\",\n  \"beta\",\n  \"gamma\"\n]");
    EXPECT_TRUE(drawnVisibly(5, "RESTART THE GAME TO APPLY CHANGES"));
    EXPECT_TRUE(drawnVisibly(9, "RESTART THE GAME TO APPLY CHANGES")) << "shown again at once on reopening";
    EXPECT_FALSE(drawnVisibly(11, "RESTART THE GAME TO APPLY CHANGES"));
    // The click on the box is also a click on the row.
    EXPECT_TRUE(textAt(5, "Beta Tools v1.5"));
}

// A FIFO at an image's name would hold its loader forever: a mod's icon.png and one of Brindle's
// own images. The icon counts as missing (the placeholder), the image as one that did not load.
TEST_F(MenuGame, AFifoAtAnImagesNameIsAMissingImage) {
    makeGame(threeMods);
    ASSERT_EQ(mkfifo((game / "mods" / "beta" / "icon.png").c_str(), 0644), 0);
    fs::remove(game / "assets" / "modloader" / "warning.png");
    ASSERT_EQ(mkfifo((game / "assets" / "modloader" / "warning.png").c_str(), 0644), 0);
    play("frames 2\nkey I\nframes 2\nclick 300 162\nframes 2\n"); // beta's row
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    using Rects = std::vector<std::array<int, 4>>;
    // The menu's first frame, then one with beta's details in the panel.
    EXPECT_EQ(quadsOf(3, "assets/modloader/no_icon.png"),
              (Rects{{rowX + 4, rowY(1) + 4, 72, 72}, {rowX + 4, rowY(2) + 4, 72, 72}}));
    EXPECT_EQ(quadsOf(3, "./mods/beta/icon.png"), Rects{});
    EXPECT_EQ(quadsOf(3, "assets/modloader/warning.png"), Rects{});
    EXPECT_FALSE(quadsOf(3, "assets/modloader/critical-error.png").empty()) << "the other images load";
    EXPECT_TRUE(textAt(6, "Beta Tools v1.5"));
    EXPECT_EQ(quadsOf(6, "assets/modloader/no_icon.png"), (Rects{{rowX + 4, rowY(1) + 4, 72, 72},
                                                                 {rowX + 4, rowY(2) + 4, 72, 72},
                                                                 {panelX + 10, boxY + 10, 72, 72}}));
}

// A selection file that is a link stays one, the file it names taking the change; a selection that
// cannot be written says so, and the notice stays as it was.
TEST_F(MenuGame, TheSelectionIsWrittenThroughItsLinkOrTheFailureIsReported) {
    makeGame(threeMods);
    const fs::path kept = dir.path() / "profile" / "selected.json";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << R"(["Alpha", "beta", "gamma"])";
    fs::create_symlink(kept, game / "mods" / "selected.json");
    const std::string untickBeta = "frames 2\nkey I\nframes 2\nclick 590 208\nframes 2\n";
    play(untickBeta);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(game / "mods" / "selected.json"));
    EXPECT_EQ(readFile(kept), "[\n  \"Alpha\",\n  \"gamma\"\n]");
    EXPECT_TRUE(drawnVisibly(5, "RESTART THE GAME TO APPLY CHANGES"));

    // A folder at the file's name: every mod is selected at start, and the change cannot be saved.
    fs::remove(game / "mods" / "selected.json");
    fs::create_directories(game / "mods" / "selected.json" / "inside");
    play(untickBeta);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("./mods/selected.json could not be written; the change to beta is not saved"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(drawnVisibly(5, "RESTART THE GAME TO APPLY CHANGES"));
    EXPECT_TRUE(fs::is_directory(game / "mods" / "selected.json" / "inside"));
}

TEST_F(MenuGame, UntickedModStaysOffInTheFile) {
    makeGame(threeMods);
    play("frames 2\nkey I\nframes 2\nclick 590 208\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(selection(), "[\n  \"Alpha\",\n  \"gamma\"\n]");
}

TEST(MenuGameLeaving, EscapeBackButtonAndCloseRequestLeaveTheMenu) {
    const std::pair<const char*, const char*> ways[] = {
        {"Escape", "key ESCAPE\nframes 2\n"},
        {"back button", "click 21 21\nframes 2\n"},
        {"close request", "close\nframes 2\n"},
    };
    for (const auto& [way, leave] : ways) {
        Session s;
        s.makeGame(threeMods);
        s.play(std::string("frames 2\nkey I\nframes 2\n") + leave);
        ASSERT_EQ(s.run.exitStatus, 0) << way << ": " << s.run.err;
        const auto changes = s.stateChanges();
        ASSERT_GE(changes.size(), 3u) << way;
        EXPECT_EQ(changes[1], "2 push " + menuClass) << way;
        EXPECT_EQ(changes[2], "4 pop " + menuClass) << way;
    }
}

// At 800 x 600 both boxes are 348 x 516, the panel at x 410 and the rows 314 wide: the counters
// follow the rows' right edge.
TEST_F(MenuGame, AResizeLaysTheMenuOutAgain) {
    makeGame(threeMods);
    play("frames 2\nkey I\nframes 2\nclick 300 70\nframes 2\nresize 800 600\nframes 3\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const long f = 8;
    EXPECT_EQ(textAt(f, "Alpha Lamps v1.2"), at(410 + 86, boxY + 15));
    EXPECT_EQ(textAt(f, "Description:"), at(410 + 10, boxY + 102));
    const int right = rowX + 314 - 4;
    using Rects = std::vector<std::array<int, 4>>;
    EXPECT_EQ(quadsOf(f, "assets/modloader/warning.png"),
              (Rects{{right - 16, rowY(1) + 4, 16, 16}, {right - 16, rowY(2) + 4, 16, 16}}));
    EXPECT_TRUE(drawnVisibly(f, "Loaded 2 Mods (+1 Failed to load)"));
    EXPECT_EQ(textAt(f, "Loaded 2 Mods (+1 Failed to load)")->second,
              textAt(4, "Loaded 2 Mods (+1 Failed to load)")->second - 120);
}

// Ten rows in a list 516 high scroll by 60 a wheel step, at most 10 * 92 - 516 + 12 = 416.
TEST_F(MenuGame, TheListScrollsByItsStepWithinItsRange) {
    std::vector<Mod> mods;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "mod" + std::to_string(i);
        mods.push_back({id,
                        "{id: '" + id + "', name: 'Row " + std::to_string(i) +
                            "', author: 'A', version: '1', gameVersion: '0.2.1.4', description: '', "
                            "modDLL: 'mod.dll', dependencies: {}}",
                        true,
                        {},
                        false});
    }
    makeGame(mods);
    play("resize 800 600\nframes 2\nkey I\nframes 2\nmove 200 300\nscroll 0 -2\nframes 2\nscroll 0 -100\n"
         "frames 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(textAt(3, "Row 0"), at(rowX + 80, rowY(0) + 9));
    EXPECT_EQ(textAt(5, "Row 1"), at(rowX + 80, rowY(1) + 9 - 120));
    EXPECT_EQ(textAt(7, "Row 9"), at(rowX + 80, rowY(9) + 9 - 416));
    // A row scrolled wholly out of the list is not drawn at all.
    EXPECT_FALSE(textAt(5, "Row 0"));
    EXPECT_FALSE(textAt(7, "Row 3"));
}

// The title screen's "Mods (3)" button in the top left corner opens the same menu as the key, and
// every opening starts with an empty panel.
TEST_F(MenuGame, TheTitleButtonOpensTheMenuAfresh) {
    makeGame(threeMods);
    play("frames 2\nclick 105 41\nframes 2\nclick 300 70\nframes 2\nkey ESCAPE\nframes 2\n"
         "click 105 41\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto changes = stateChanges();
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[1], "2 push " + menuClass);
    EXPECT_EQ(changes[2], "6 pop " + menuClass);
    EXPECT_EQ(changes[3], "8 push " + menuClass);
    EXPECT_EQ(textAt(3, "Alpha Lamps"), at(rowX + 80, rowY(0) + 9));
    EXPECT_TRUE(textAt(5, "Alpha Lamps v1.2"));
    EXPECT_FALSE(textAt(9, "Alpha Lamps v1.2"));
    EXPECT_TRUE(textAt(9, "Alpha Lamps"));
}

TEST_F(MenuGame, EscapeReleaseDoesNotLeave) {
    makeGame(threeMods);
    play("frames 2\nkey I\nframes 2\nkey ESCAPE release\nframes 2\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto changes = stateChanges();
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[1], "2 push " + menuClass);
    EXPECT_TRUE(textAt(5, "Mod Menu"));
}

} // namespace
