#include "core/console.hpp"

#include "core/api/brindle.hpp"
#include "core/export_guard.hpp"
#include "game/game_data.hpp"
#include "platform/os/console.hpp"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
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

namespace {

// The work of the first startConsole.
void openConsole() {
    // Failures are not reported: each step works on whatever console the process has.
    os::allocateConsole();
    os::reopenStandardOutput();
    os::reopenStandardInput();
    os::setConsoleOutputMode(consoleOutputMode);
    // Without a standard input of its own the process has none to read: whatever file takes its
    // place later (the game's, a mod's) is no console, and the reader reads nothing.
    const bool input = os::hasStandardInput();
    try {
        consoleThread = std::thread([input] {
            if (!input) {
                return;
            }
            try {
                consoleReader();
            } catch (const std::exception& error) {
                std::cerr << "Brindle: the console reader stopped: " << error.what() << '\n';
            }
        });
    } catch (const std::system_error& error) {
        std::cerr << "Brindle: the console reader could not be started: " << error.what() << '\n';
        return;
    }
    consoleThread.detach();
    std::atexit(stopConsoleReader);
}

} // namespace
} // namespace brindle

BRINDLE_API void startConsole() noexcept {
    if (brindle::consoleStarted.exchange(true)) {
        return;
    }
    brindle::guarded([] { brindle::openConsole(); });
}
