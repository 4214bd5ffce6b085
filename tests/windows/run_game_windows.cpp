// Running the game program from tests on Windows: CreateProcess with the outputs in files. The game
// folder and output helpers are those of tests/standin/run_game.cpp, whose process handling is POSIX.
#include "tests/standin/run_game.hpp"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standin::test {
namespace {

// One argument as the runtime's command-line parser reads it back.
std::string quoted(const std::string& arg) {
    // An empty argument needs its quotes, or it would vanish from the command line. Backslashes
    // are literal when no quote follows, so a plain path passes unchanged.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    // Backslashes are held back until the next character is known, because they act as escapes
    // only in front of a quote.
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the run is doubled and one more added: one backslash and a quote become
        // three backslashes and a quote. Before other characters the run is copied unchanged.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // A run at the end stands before the closing quote, so it is doubled to keep that quote from
    // being escaped.
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

HANDLE inheritableFile(const std::string& path, bool write) {
    // The child can use these handles only if they are marked inheritable here and CreateProcessA
    // is told to inherit.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

TempDir::TempDir() {
    // The process id separates concurrent test programs and the counter separates directories
    // within one. An existing directory makes create_directory return false, so a leftover only
    // costs an attempt.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() /
            ("standin-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    // The overload with an error code does not throw for a file that cannot be removed, which
    // matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps carriage returns as written. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every run shares the one display of the test run: Windows moves no pointer of another window.
GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& outputDir, bool) {
    const std::string outFile = (outputDir / "stdout.txt").string();
    const std::string errFile = (outputDir / "stderr.txt").string();
    // CreateProcessA gets no separate application name, so it takes the program from this first,
    // quoted token.
    std::string commandLine = quoted(KARSTWELL_PATH);
    for (const std::string& arg : args)
        commandLine += " " + quoted(arg);

    GameRun run;
    HANDLE input = inheritableFile("NUL", false), output = inheritableFile(outFile, true),
           error = inheritableFile(errFile, true);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    // The child holds its own inherited copies, so these are closed whether or not it started.
    CloseHandle(input);
    CloseHandle(output);
    CloseHandle(error);
    if (!started) {
        run.err = "cannot start the game program (error " + std::to_string(GetLastError()) + ")";
        return run;
    }
    // There is no time limit: a game that never exits blocks the test here. The output files are
    // read only after this.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Exit codes with the top bit set turn negative: 0xC0000005 becomes -1073741819.
    run.exitStatus = static_cast<int>(status);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

std::filesystem::path makeGameDir(const std::filesystem::path& dir, const std::string& settings) {
    const std::filesystem::path game = dir / "game";
    std::filesystem::create_directories(game);
    std::filesystem::copy(std::filesystem::path(STANDIN_GAME_DIR) / "assets", game / "assets",
                          std::filesystem::copy_options::recursive);
    // With empty settings no file is written, so the game folder has none rather than an empty
    // one.
    if (!settings.empty()) {
        std::ofstream(game / "settings.json") << settings;
    }
    return game;
}

std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    // Each line must be a complete JSON value, since parse throws otherwise, on a blank line too.
    // A missing file gives an empty list.
    for (std::string line; std::getline(in, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

} // namespace standin::test
