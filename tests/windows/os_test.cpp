// The OS layer's Windows calls: module queries by file name, loading, the main module's base and the
// console.
#include "platform/os/console.hpp"
#include "platform/os/module.hpp"
#include "platform/os/narrow_path.hpp"
#include "platform/os/self_module.hpp"
#include "platform/os/type_name.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

extern "C" {
__declspec(dllexport) std::uintptr_t hostImageBase = 0;
}

namespace kwl::gui {
// Declared a struct, yet the test expects the prefix "class", so the expected name does not depend
// on the keyword used here.
struct Button {};
} // namespace kwl::gui

namespace {

TEST(WindowsClassNames, HaveTheGamesForm) {
    EXPECT_EQ(brindle::os::className(typeid(kwl::gui::Button)), "class kwl::gui::Button");
}

TEST(WindowsModules, AreFoundByFileNameInAnyCaseWithOrWithoutExtension) {
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(GetModuleHandleA("kernel32.dll"), path, MAX_PATH), 0u);
    // The last entry is the full path that Windows reports, so a path has to be accepted as well
    // as a bare file name.
    for (const std::string& name :
         std::vector<std::string>{"kernel32.dll", "KERNEL32.DLL", "Kernel32.Dll", "kernel32", path})
        EXPECT_TRUE(brindle::os::isModuleLoaded(name)) << name;
    // Near misses: another name, a cut-off extension, an empty name and a library that is not
    // loaded.
    for (const std::string name : {"kernel33.dll", "kernel32.dl", "", "shared_probe.dll"})
        EXPECT_FALSE(brindle::os::isModuleLoaded(name)) << name;
}

TEST(WindowsModules, ALoadedLibraryIsFoundAndItsSymbolsLookedUp) {
    const std::string name = "windows_shared_dll.dll";
    // Checked before loading, since otherwise the positive answers below would prove nothing. The
    // library is not freed here and stays loaded after the test.
    EXPECT_FALSE(brindle::os::isModuleLoaded(name));
    void* module = brindle::os::loadLibrary(SHARED_DLL);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(brindle::os::isModuleLoaded(name));
    EXPECT_TRUE(brindle::os::isModuleLoaded("WINDOWS_SHARED_DLL"));
    EXPECT_NE(brindle::os::findSymbol(module, "sharedAnswer"), nullptr);
    EXPECT_EQ(brindle::os::findSymbol(module, "noSuchSymbol"), nullptr);
    // A null module handle and a path that cannot be loaded both answer null.
    EXPECT_EQ(brindle::os::findSymbol(nullptr, "sharedAnswer"), nullptr);
    EXPECT_EQ(brindle::os::loadLibrary("C:\\no\\such\\folder\\mod.dll"), nullptr);
}

TEST(WindowsModules, TheMainModuleBaseIsTheExportedImageBaseWhenThereIsOne) {
    hostImageBase = 0x140000000;
    EXPECT_EQ(brindle::os::mainModuleBase(), 0x140000000u);
    // An exported zero is returned as it is: the presence of the export decides, not its value,
    // and there is no fall-back to the module handle.
    hostImageBase = 0;
    EXPECT_EQ(brindle::os::mainModuleBase(), 0u);
    // Code of this executable: its own module, as GetModuleHandleW(nullptr) gives it.
    EXPECT_EQ(brindle::os::selfModuleHandle(), reinterpret_cast<void*>(GetModuleHandleW(nullptr)));
}

// Under Wine without a terminal the calls may be refused; each answers, and none ends the process.
TEST(WindowsConsole, EachCallAnswersAndTheProcessGoesOn) {
    const bool allocated = brindle::os::allocateConsole();
    const bool output = brindle::os::reopenStandardOutput();
    const bool input = brindle::os::reopenStandardInput();
    const bool mode = brindle::os::setConsoleOutputMode(5);
    // Written to stderr because standard output may just have been reopened on the console.
    std::fprintf(stderr, "console here: allocated %d, output %d, input %d, mode %d\n", allocated, output,
                 input, mode);
    // Holds whether or not the first call succeeded, since a process can be attached to one
    // console at most.
    EXPECT_FALSE(brindle::os::allocateConsole()) << "a second console for one process";
    if (output) {
        EXPECT_GE(std::printf("written to the console\n"), 0);
    }
    DWORD current = 0;
    // The mask 7 keeps the low three bits, and 5 is binary 101: bits 0 and 2 must be set and bit 1
    // clear. Higher bits may have any value.
    if (mode && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &current)) {
        EXPECT_EQ(current & 7u, 5u);
    }
}

// The tests run Wine in a locale whose ANSI code page is 1252, where "é" is the byte E9.
TEST(WindowsNarrowPaths, AreTheAnsiTextThatTheSystemsNarrowCallsRead) {
    ASSERT_EQ(GetACP(), 1252u);
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / (L"r\u00e9tro-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(folder);
    std::ofstream(folder / "icon.png") << "image";
    fs::copy_file(SHARED_DLL, folder / "narrow_shared.dll", fs::copy_options::overwrite_existing);

    EXPECT_EQ(brindle::os::narrowPath(fs::path(L"mods\\r\u00e9tro")), "mods\\r\xE9tro");
    EXPECT_EQ(brindle::os::pathFromNarrow("mods\\r\xE9tro"), fs::path(L"mods\\r\u00e9tro"));
    const std::string icon = brindle::os::narrowPath(folder / "icon.png");
    EXPECT_EQ(brindle::os::pathFromNarrow(icon), folder / "icon.png");
    // The C library's fopen and LoadLibraryA take the text as it is.
    std::FILE* opened = std::fopen(icon.c_str(), "rb");
    EXPECT_NE(opened, nullptr) << icon;
    if (opened != nullptr) {
        std::fclose(opened);
    }
    void* module = brindle::os::loadLibrary(brindle::os::narrowPath(folder / "narrow_shared.dll"));
    EXPECT_NE(module, nullptr);
    if (module != nullptr) {
        FreeLibrary(static_cast<HMODULE>(module));
    }

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(WindowsNarrowPaths, ANameTheCodePageCannotHoldIsRefusedNotBentToAnother) {
    // U+0101 would best fit to "a"; U+4E00 has no form at all.
    for (const wchar_t* name : {L"\u0101.dll", L"mods\\\u4e00\\mod.dll"}) {
        EXPECT_THROW((void)brindle::os::narrowPath(std::filesystem::path(name)), std::system_error);
    }
    EXPECT_EQ(brindle::os::narrowPath(std::filesystem::path()), "");
    EXPECT_EQ(brindle::os::pathFromNarrow(""), std::filesystem::path());
}

} // namespace
