/*
 * Starts the game program as a child process and turns its outcome into values a test can check. A
 * test makes a TempDir, fills a game folder in it with makeGameDir, names that folder in the
 * arguments to runGame, then parses the trace with readTrace. The child's output goes to files
 * rather than pipes, so a talkative child cannot block on a full pipe while runGame merely polls
 * for its end. Those files are read back after the wait is over.
 */
#include "run_game.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace standin::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "standin-test-XXXXXX").string();
    // mkdtemp overwrites the X's in the string itself, so path_ is taken from pattern after the
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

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
        all = {"/bin/bash", PRIVATE_DISPLAY_SCRIPT};
    }
    all.push_back(KARSTWELL_PATH);
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of all, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A process group of its own, so that a run which hangs can be ended with its display server.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    GameRun run;
    if (spawned != 0) {
        run.err = "cannot start the game program";
        return run;
    }
    // Far beyond any scripted run, even under the sanitizers: a game that hangs fails its test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    int status = 0;
    bool hung = false;
    // With WNOHANG, 0 means the child is still running; its pid or an error ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The negative pid addresses the whole process group, whose id equals the child's pid
            // because setpgroup was given 0. The blocking waitpid then reaps the child.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exitStatus = !hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    if (hung) {
        run.err += "\n(the game did not end and was killed)";
    }
    return run;
}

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

std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    // A missing file gives no records, while a line that is not JSON throws.
    for (std::string line; std::getline(in, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

} // namespace standin::test
