// Brindle-Core.dll loaded with LoadLibraryA into a host that offers a game image of its own, as an
// injector would load it into the game: DllMain's attach runs the whole start-up, its detach returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
__declspec(dllexport) std::uintptr_t hostImageBase = 0;
}

namespace {

namespace fs = std::filesystem;

// The six routines Brindle hooks at start-up, and the game's command-line mutex and queue.
constexpr std::array<std::uint32_t, 6> hookedOffsets = {0x954F0, 0xE13D0, 0xC84C0, 0xC6ED0, 0xC7D30, 0x81B40};
constexpr std::size_t imageSize = 0x2D0000;
constexpr std::uint32_t firstDataOffset = 0x2783B0, mutexOffset = 0x2BDF40, queueOffset = 0x2C4050;
// Two five-byte nops and a return: room for the hook's jump, nothing to relocate.
constexpr std::array<std::uint8_t, 11> routine = {0x0F, 0x1F, 0x44, 0x00, 0x00, 0x0F,
                                                  0x1F, 0x44, 0x00, 0x00, 0xC3};

TEST(WindowsModuleEntry, LoadLibraryRunsTheStartUpAndFreeLibraryTheDetach) {
    auto* image = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, imageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(image, nullptr);
    // Brindle's static objects call the game while they are built (the mod menu's font) and while
    // they are destroyed: every other routine of this image returns at once.
    std::memset(image, 0xC3, firstDataOffset);
    for (const auto offset : hookedOffsets)
        std::memcpy(image + offset, routine.data(), routine.size());
    new (image + mutexOffset) std::mutex();
    new (image + queueOffset) std::vector<std::string>();
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(image, firstDataOffset & ~0xFFFu, PAGE_EXECUTE_READ, &previous));
    hostImageBase = reinterpret_cast<std::uintptr_t>(image);

    const fs::path home = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() / ("brindle-entry-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);

    EXPECT_EQ(GetModuleHandleA("Brindle-Core.dll"), nullptr);
    HMODULE brindle = LoadLibraryA(BRINDLE_CORE_PATH);
    ASSERT_NE(brindle, nullptr) << GetLastError();
    // The loader found no mods folder and made one; every hook of the table is on.
    EXPECT_TRUE(fs::is_directory("mods"));
    for (const auto offset : hookedOffsets)
        EXPECT_NE(std::memcmp(image + offset, routine.data(), 5), 0) << std::hex << offset << " not patched";
    EXPECT_NE(GetProcAddress(brindle, "isDLLLoaded"), nullptr);
    auto isDLLLoaded = reinterpret_cast<bool (*)(const std::string&)>(
        reinterpret_cast<void*>(GetProcAddress(brindle, "isDLLLoaded")));
    EXPECT_TRUE(isDLLLoaded("brindle-core.DLL"));

    // Detach only stops the console reader: the host goes on. The hooked routines are never called
    // again here, since their detours went with the library.
    EXPECT_TRUE(FreeLibrary(brindle));
    EXPECT_EQ(GetModuleHandleA("Brindle-Core.dll"), nullptr);

    fs::current_path(home);
    fs::remove_all(dir);
}

} // namespace
