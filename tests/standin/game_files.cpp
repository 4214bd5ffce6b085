// The game folders and output files of test runs: the parts that are the same on every system.
#include "run_game.hpp"

#include <fstream>
#include <sstream>

namespace standin::test {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The copy does not overwrite, so a second call with the same dir throws at the first file already
// there. With empty settings no settings.json is written.
std::filesystem::path makeGameDir(const std::filesystem::path& dir, const std::string& settings) {
    const std::filesystem::path game = dir / "game";
    std::filesystem::create_directories(game);
    std::filesystem::copy(std::filesystem::path(STANDIN_GAME_DIR) / "assets", game / "assets",
                          std::filesystem::copy_options::recursive);
    if (!settings.empty()) {
        std::ofstream(game / "settings.json") << settings;
    }
    return game;
}

// Expects one whole JSON value per line: parse throws on a blank or cut-off line. A missing file
// gives no records.
std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

} // namespace standin::test
