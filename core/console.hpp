// The console a mod may open with startConsole (declared in core/api/brindle.hpp): its typed lines
// go to the game's command-line queue, read by Brindle's one thread of its own.
#pragma once

#include <atomic>
#include <thread>

namespace brindle {

// Set by the first startConsole, never cleared.
extern std::atomic<bool> consoleStarted;
// Starts the reader; detached at once, so it holds no thread afterwards.
extern std::thread consoleThread;
// Once set, the reader ends after the next line it appends.
extern std::atomic<bool> consoleStopFlag;

// The reader: appends each line of standard input to the game's queue under the game's mutex.
// Ends at the end of input or on a read error.
void consoleReader();

// Exit handler; sets consoleStopFlag.
void stopConsoleReader();

} // namespace brindle
