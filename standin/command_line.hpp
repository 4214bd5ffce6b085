// The game program's command-line options. Other tools start the game with them: keep them stable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct Options {
    std::string gameDir;     // --game-dir: the working directory ("mods", "settings.json", "assets")
    std::string brindlePath; // --brindle; empty with --no-brindle
    bool headless = false;   // --headless: no window; Brindle loads, the settings load runs
    int width = 1280;        // --size WxH
    int height = 720;
    std::string scriptPath; // --script
    std::string tracePath;  // --trace
};

// The options of argv[1..]; nullopt with a message in `error` for an unknown option or a bad value.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const std::string& defaultBrindle,
                                    std::string& error);

inline constexpr const char* usage =
    "usage: karstwell [--game-dir DIR] [--brindle PATH | --no-brindle] [--headless] [--size WxH]\n"
    "                 [--script FILE] [--trace FILE]\n";

} // namespace standin
