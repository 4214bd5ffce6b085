/*
 * Gives tests an isolated run of the game program. A test makes a TempDir, may fill a game folder
 * in it with makeGameDir, starts the program with runGame and then reads the captured output or a
 * trace file. The TempDir has to outlive all of this, since its destructor deletes the files.
 */
#include "run_game.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace standin::test {

TempDir::TempDir() {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string; afterwards
    // it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "standin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& outputDir,
                bool ownDisplay) {
    const std::string outFile = (outputDir / "stdout.txt").string();
    const std::string errFile = (outputDir / "stderr.txt").string();
    std::vector<std::string> all;
    if (ownDisplay) {
        // The script comes first, so bash is the process started and the game's path and arguments
        // become the script's arguments.
        all = {"/bin/bash", PRIVATE_DISPLAY_SCRIPT};
    }
    all.push_back(KARSTWELL_PATH);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must not change from here until the spawn.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Output goes to files, so the child cannot block on a full pipe while the parent sits in
    // waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    GameRun run;
    // posix_spawn returns an error number and leaves no child to wait for; exitStatus keeps its
    // default of -1.
    if (spawned != 0) {
        run.err = "cannot start the game program";
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

std::filesystem::path makeGameDir(const std::filesystem::path& dir, const std::string& settings) {
    const std::filesystem::path game = dir / "game";
    std::filesystem::create_directories(game);
    // Without an overwrite option the copy throws on files that already exist, so call this once
    // for a given dir.
    std::filesystem::copy(std::filesystem::path(STANDIN_GAME_DIR) / "assets", game / "assets",
                          std::filesystem::copy_options::recursive);
    if (!settings.empty()) {
        std::ofstream(game / "settings.json") << settings;
    }
    return game;
}

std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A blank or cut-off line makes parse throw, which fails the calling test.
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

} // namespace standin::test
