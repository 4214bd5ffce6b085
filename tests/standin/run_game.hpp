// Running the game program from tests: a private game folder, the process, its outputs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin::test {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct GameRun {
    int exitStatus = -1; // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs the built game program with the arguments and waits for it to end; its standard output and
// error go through files in outputDir. With ownDisplay it gets an X server of its own, so that its
// pointer is not moved by other runs going on at the same time.
GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& outputDir,
                bool ownDisplay = false);

// A game folder in dir holding the built game's assets, and settings.json when given.
std::filesystem::path makeGameDir(const std::filesystem::path& dir, const std::string& settings = {});

std::string readFile(const std::filesystem::path& file);
std::vector<nlohmann::json> readTrace(const std::filesystem::path& file);

} // namespace standin::test
