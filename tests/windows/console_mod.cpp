// A test mod that opens Brindle's console and types three lines into it, as a player would. What it
// could do is written to console-mod.txt in the game folder: standard output is the console by then.
#include "core/api/brindle.hpp"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<INPUT_RECORD> keystrokes(const std::string& text) {
    std::vector<INPUT_RECORD> records;
    for (const char c : text) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.uChar.AsciiChar = c;
        record.Event.KeyEvent.wVirtualKeyCode = c == '\r' ? VK_RETURN : 0;
        record.Event.KeyEvent.bKeyDown = TRUE;
        records.push_back(record);
        record.Event.KeyEvent.bKeyDown = FALSE;
        records.push_back(record);
    }
    return records;
}

} // namespace

BRINDLE_MOD_EXPORT void setModID(const std::string&) {
    startConsole();
    startConsole(); // only the first call acts
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    const auto records = keystrokes("give wood 5\r\rquit\r");
    DWORD written = 0;
    const bool typed =
        input != INVALID_HANDLE_VALUE &&
        WriteConsoleInputA(input, records.data(), static_cast<DWORD>(records.size()), &written) &&
        written == records.size();
    const DWORD error = GetLastError();
    if (FILE* report = std::fopen("console-mod.txt", "w")) {
        std::fprintf(report, "console window %d, input open %d, lines typed %d (error %lu)\n",
                     GetConsoleWindow() != nullptr, input != INVALID_HANDLE_VALUE, typed, error);
        std::fclose(report);
    }
}
