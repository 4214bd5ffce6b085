// karstwell.exe under Wine with Brindle-Core.dll and test mod DLLs, without a window: what the mods
// see while Brindle loads them, and what their hooks do to the game.
#include "tests/standin/run_game.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using standin::test::makeGameDir;
using standin::test::runGame;
using standin::test::TempDir;

struct Mod {
    fs::path folder;
    std::string id;
    const char* dll = nullptr; // built file copied in as mod.dll; null leaves it out
    std::string dependencies = "{}";
    std::vector<std::pair<std::string, const char*>> externals = {}; // file name, built file
};

void addMod(const fs::path& game, const Mod& mod) {
    const fs::path folder = game / "mods" / mod.folder;
    fs::create_directories(folder);
    std::string externals;
    for (const auto& [name, built] : mod.externals) {
        fs::copy_file(built, folder / name);
        externals += "'" + name + "', ";
    }
    if (mod.dll != nullptr)
        fs::copy_file(mod.dll, folder / "mod.dll");
    std::ofstream(folder / "info.json5") << "{ id: '" << mod.id << "', name: '" << mod.id
                                         << "', author: 'tests', description: '', version: '1.0', "
                                            "gameVersion: '0.2.1.4', modDLL: 'mod.dll', externalDLLs: ["
                                         << externals << "], dependencies: " << mod.dependencies << " }\n";
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(start, 0) == 0)
            lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// A path as the ANSI text that the game's arguments are.
std::string ansi(const fs::path& path) {
    const std::wstring& wide = path.native();
    std::string text(wide.size() * 2, '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                           static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

standin::test::GameRun runHeadless(const TempDir& dir, const fs::path& game) {
    return runGame({"--headless", "--brindle", BRINDLE_CORE_PATH, "--game-dir", game.string()}, dir.path());
}

TEST(WindowsGame, ModsAreToldTheirIdsInLoadOrderAndSeeBrindleByFileName) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    addMod(game, {"first", "alpha", PROBE_MOD, "{ zeta: 'before' }"});
    addMod(game, {"second", "zeta", PROBE_MOD});
    addMod(game, {"third", "omega", PROBE_MOD, "{ alpha: 'before' }"});
    const auto run = runHeadless(dir, game);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Each mod is told its id once, after the mods it needs; it is not counted as loaded itself yet.
    // GetModuleHandleA matches Brindle's file name in any case, and without the extension.
    const std::string brindle = "Brindle-Core.dll 1, BRINDLE-CORE.DLL 1, brindle-core 1, nothing.dll 0";
    EXPECT_EQ(linesStartingWith(run.out, "setModID"),
              (std::vector<std::string>{
                  "setModID zeta: self loaded 0, alpha loaded 0, zeta loaded 0, " + brindle,
                  "setModID alpha: self loaded 0, alpha loaded 0, zeta loaded 1, " + brindle,
                  "setModID omega: self loaded 0, alpha loaded 1, zeta loaded 1, " + brindle,
              }))
        << run.out << run.err;
    // Windows paths, as the loader joined them: alpha is known once it has loaded.
    EXPECT_EQ(linesStartingWith(run.out, "paths"),
              (std::vector<std::string>{R"(paths of alpha: "", "")", R"(paths of alpha: "", "")",
                                        R"(paths of alpha: "./mods\first", "./mods\first\mod.dll")"}));
    EXPECT_NE(run.out.find("settings loaded: "), std::string::npos);
}

TEST(WindowsGame, AMissingOrBrokenModDllStopsOnlyThatMod) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    addMod(game, {"gone", "alpha", nullptr});
    fs::create_directories(game / "mods" / "broken");
    addMod(game, {"broken", "omega", nullptr});
    std::ofstream(game / "mods" / "broken" / "mod.dll") << "not a library";
    addMod(game, {"fine", "zeta", PROBE_MOD});
    const auto run = runHeadless(dir, game);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(
        linesStartingWith(run.out, "setModID"),
        (std::vector<std::string>{"setModID zeta: self loaded 0, alpha loaded 0, zeta loaded 0, "
                                  "Brindle-Core.dll 1, BRINDLE-CORE.DLL 1, brindle-core 1, nothing.dll 0"}))
        << run.out << run.err;
    EXPECT_NE(run.out.find("settings loaded: "), std::string::npos);
}

TEST(WindowsGame, ExternalDllsOfTheSameFileNameAreEachLoadedBeforeTheirMod) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    addMod(game, {"a", "alpha", PROBE_MOD, "{}", {{"shared.dll", SHARED_DLL}}});
    addMod(game, {"b", "omega", PROBE_MOD, "{ alpha: 'before' }", {{"shared.dll", SHARED_DLL}}});
    const auto run = runHeadless(dir, game);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    auto lines = linesStartingWith(run.out, "s");
    std::erase_if(lines, [](const std::string& line) { return line.rfind("settings loaded", 0) == 0; });
    ASSERT_EQ(lines.size(), 4u) << run.out << run.err;
    // The second copy is still handed to the system's loader, which keeps both: their paths differ.
    EXPECT_EQ(lines[0].rfind("shared.dll attached from ", 0), 0u);
    EXPECT_NE(lines[0].find("\\mods\\a\\shared.dll"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("setModID alpha", 0), 0u);
    EXPECT_NE(lines[2].find("\\mods\\b\\shared.dll"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("setModID omega", 0), 0u);
}

TEST(WindowsGame, AModHooksAGameRoutineFromItsEntryPointBeforeBrindle) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), R"({"playerName": "Hooked"})");
    addMod(game, {"hooker", "hooker", HOOK_MOD});
    const auto run = runHeadless(dir, game);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("hook mod: Hook from the entry point answered 0"), std::string::npos) << run.out;
    // Switched on by Brindle's start-up, and the game's own load still runs behind both detours.
    EXPECT_NE(run.out.find("hook mod: settings load detoured"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"playerName\":\"Hooked\""), std::string::npos) << run.out;
}

// A folder whose name is not ASCII: the loader's narrow paths are the ANSI text that LoadLibraryA
// reads (the tests' Wine has code page 1252, where "é" is the byte E9), so the mod and its external
// DLL load, and the queries give the paths in that text.
TEST(WindowsGame, AModInAFolderWithANonAsciiNameLoads) {
    TempDir dir;
    const auto game = makeGameDir(dir.path(), "{}");
    addMod(game, {L"r\u00e9tro", "alpha", PROBE_MOD, "{}", {{"shared.dll", SHARED_DLL}}});
    addMod(game, {"later", "omega", PROBE_MOD, "{ alpha: 'before' }"});
    const auto run = runHeadless(dir, game);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string brindle = "Brindle-Core.dll 1, BRINDLE-CORE.DLL 1, brindle-core 1, nothing.dll 0";
    EXPECT_EQ(linesStartingWith(run.out, "setModID"),
              (std::vector<std::string>{
                  "setModID alpha: self loaded 0, alpha loaded 0, zeta loaded 0, " + brindle,
                  "setModID omega: self loaded 0, alpha loaded 1, zeta loaded 0, " + brindle,
              }))
        << run.out << run.err;
    EXPECT_EQ(
        linesStartingWith(run.out, "paths"),
        (std::vector<std::string>{"paths of alpha: \"\", \"\"",
                                  "paths of alpha: \"./mods\\r\xE9tro\", \"./mods\\r\xE9tro\\mod.dll\""}));
    const auto attached = linesStartingWith(run.out, "shared.dll attached from ");
    ASSERT_EQ(attached.size(), 1u) << run.out;
    EXPECT_NE(attached[0].find("\\mods\\r\xE9tro\\shared.dll"), std::string::npos) << attached[0];
}

// The game and Brindle themselves in a folder whose name is not ASCII, named by the ANSI arguments.
TEST(WindowsGame, TheGameLoadsBrindleFromAFolderWithANonAsciiName) {
    TempDir dir;
    const fs::path base = dir.path() / L"caf\u00e9";
    const auto game = makeGameDir(base, "{}");
    fs::copy_file(BRINDLE_CORE_PATH, base / "Brindle-Core.dll");
    addMod(game, {"plain", "alpha", PROBE_MOD});
    const auto run = runGame(
        {"--headless", "--brindle", ansi(base / "Brindle-Core.dll"), "--game-dir", ansi(game)}, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(linesStartingWith(run.out, "setModID").size(), 1u) << run.out << run.err;
    EXPECT_EQ(run.err.find("Brindle not loaded"), std::string::npos) << run.err;
}

} // namespace
