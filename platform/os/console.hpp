// The console calls of the operating system. On Windows a process may be given a console window,
// and the runtime's standard streams are reopened on it. On Linux a process always has its terminal
// or pipe as standard input and output already: there is nothing to allocate, and the streams are kept
// as they are, since reopening them on /dev/tty would cut off a piped input (and a failed reopening
// closes the stream). Every call answers whether it did its work.
#pragma once

#include <cstdint>

namespace brindle::os {

// AllocConsole: false when the process already has a console (always so on Linux) or gets none.
bool allocateConsole();

// Standard output on the console's output device, text mode (freopen_s "CONOUT$", "wt").
bool reopenStandardOutput();

// Standard input on the console's input device, text mode (freopen_s "CONIN$", "rt").
bool reopenStandardInput();

// Whether standard input is open at this moment. A process started with it closed has none: the
// next file anyone opens would take its place.
bool hasStandardInput();

// SetConsoleMode on the standard output handle. A terminal on Linux has no such mode; nothing is done.
bool setConsoleOutputMode(std::uint32_t mode);

} // namespace brindle::os
