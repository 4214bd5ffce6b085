// What the stand-in game needs of its operating system: memory for the game image, loading Brindle
// the way an injector would, and the pointer of scripted input. One file per system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct GLFWwindow;

// Brindle's base of the game module: the image, not the executable. Exported by the program.
extern "C" std::uintptr_t hostImageBase;

namespace standin::host {

std::size_t pageSize();

// Readable and writable memory of `size` bytes at an address of the system's choosing; null on failure.
void* mapImage(std::size_t size);

// The first `size` bytes (a multiple of the page size) become read-only code.
bool makeExecutable(void* image, std::size_t size);

void unmapImage(void* image, std::size_t size);

// A path as the narrow text that the system's narrow calls (LoadLibraryA, fopen) and the program's
// arguments use: the ANSI code page on Windows, where the C++ library would give UTF-8, and the
// bytes themselves on Linux. Throws std::system_error for a name the narrow text cannot hold.
std::string narrowPath(const std::filesystem::path& path);

// The path that narrow text of the system names.
std::filesystem::path pathFromNarrow(const std::string& text);

// Loads Brindle's library; its module entry runs the whole start-up inside the call. On failure,
// the system's reason.
bool loadBrindle(const std::string& path, std::string& error);

// Waits until a pointer move of the window has reached the window system, so that the position the
// game reads next is the moved one.
void syncPointer(GLFWwindow* window);

} // namespace standin::host
