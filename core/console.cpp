#include "core/console.hpp"

#include "core/api/brindle.hpp"
#include "game/game_data.hpp"
#include "platform/os/console.hpp"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace brindle {

std::atomic<bool> consoleStarted{false};
std::thread consoleThread;
std::atomic<bool> consoleStopFlag{false};

namespace {

// Processed output and virtual terminal processing; no wrapping at the line end.
constexpr std::uint32_t consoleOutputMode = 5;

// Both objects belong to the game; Brindle only locks and appends.
std::mutex& gameLineMutex() {
    return gameDataAddresses.consoleLineMutex.get();
}
std::vector<std::string>& gameLineQueue() {
    return gameDataAddresses.consoleLineQueue.get();
}

} // namespace

void consoleReader() {
    std::string line;
    // After the end of input or a read error every read returns at once with nothing: stop reading.
    while (std::getline(std::cin, line)) {
        std::lock_guard lock(gameLineMutex());
        gameLineQueue().push_back(line);
        if (consoleStopFlag) {
            return;
        }
    }
}

void stopConsoleReader() {
    consoleStopFlag = true;
}

} // namespace brindle

BRINDLE_API void startConsole() {
    using namespace brindle;
    if (consoleStarted.exchange(true)) {
        return;
    }
    // Failures are not reported: each step works on whatever console the process has.
    os::allocateConsole();
    os::reopenStandardOutput();
    os::reopenStandardInput();
    os::setConsoleOutputMode(consoleOutputMode);
    consoleThread = std::thread(consoleReader);
    consoleThread.detach();
    std::atexit(stopConsoleReader);
}
