// The hook engine on Windows memory: hooks on a system DLL's code, a target with no free memory
// within reach of a relative jump, and a page that cannot get its protection back.
#include "platform/hook/hook_engine.hpp"
#include "platform/os/memory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void initialize() {
    const auto status = MH_Initialize();
    ASSERT_TRUE(status == MH_OK || status == MH_ERROR_ALREADY_INITIALIZED);
}

std::atomic<int> tickCalls{0};
DWORD(WINAPI* tickOriginal)() = nullptr;
DWORD WINAPI tickDetour() {
    ++tickCalls;
    return 7;
}

TEST(WindowsHookMemory, HooksARoutineOfASystemDll) {
    initialize();
    auto target = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernelbase.dll"), "GetTickCount"));
    ASSERT_NE(target, nullptr);
    auto call = reinterpret_cast<DWORD(WINAPI*)()>(target);
    ASSERT_EQ(MH_CreateHookEx(1, target, reinterpret_cast<void*>(&tickDetour),
                              reinterpret_cast<void**>(&tickOriginal)),
              MH_OK);
    EXPECT_NE(call(), 7u) << "switched on before MH_EnableHookEx";
    ASSERT_EQ(MH_EnableHookEx(0, target), MH_OK);
    EXPECT_EQ(call(), 7u);
    EXPECT_EQ(tickCalls.load(), 1);
    // The trampoline still tells the time.
    const auto now = static_cast<DWORD>(GetTickCount64());
    EXPECT_LE(tickOriginal() - now, 10000u);
}

int (*doublingOriginal)(int) = nullptr;
int doublingDetour(int x) {
    return 2 * doublingOriginal(x);
}

TEST(WindowsHookMemory, NoMemoryWithinReach) {
    initialize();
    // Reserve everything within 2 GiB on both sides of one executable page.
    constexpr std::size_t half = std::size_t{1} << 31, page = 0x10000;
    auto* reserved =
        static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * half + 2 * page, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(reserved, nullptr);
    std::uint8_t* target = reserved + half;
    ASSERT_NE(VirtualAlloc(target, page, MEM_COMMIT, PAGE_EXECUTE_READWRITE), nullptr);
    const std::uint8_t code[] = {0x8D, 0x41, 0x01, 0x90, 0x90, 0xC3}; // lea eax, [rcx+1]; nop; nop; ret
    std::memcpy(target, code, sizeof code);
    EXPECT_EQ(MH_CreateHookEx(1, target, reinterpret_cast<void*>(&doublingDetour),
                              reinterpret_cast<void**>(&doublingOriginal)),
              MH_ERROR_MEMORY_ALLOC);
    EXPECT_EQ(reinterpret_cast<int (*)(int)>(target)(1), 2);
    EXPECT_EQ(std::memcmp(target, code, sizeof code), 0);
    VirtualFree(reserved, 0, MEM_RELEASE);
}

TEST(WindowsHookMemory, AHookWhosePageStaysWritableIsOnAndSaysSo) {
    initialize();
    auto* target = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
    ASSERT_NE(target, nullptr);
    const std::uint8_t code[] = {0x8D, 0x41, 0x01, 0x90, 0x90, 0xC3}; // lea eax, [rcx+1]; nop; nop; ret
    std::memcpy(target, code, sizeof code);
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(target, 4096, PAGE_EXECUTE_READ, &previous));
    ASSERT_EQ(MH_CreateHookEx(1, target, reinterpret_cast<void*>(&doublingDetour),
                              reinterpret_cast<void**>(&doublingOriginal)),
              MH_OK);
    brindle::os::refuseAccessRestores(true);
    testing::internal::CaptureStderr();
    const auto status = MH_EnableHookEx(1, target);
    const auto failures = MH_LastEnableFailures();
    brindle::os::refuseAccessRestores(false);
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, MH_OK);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(reinterpret_cast<int (*)(int)>(target)(1), 4);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(target));
    EXPECT_THAT(trace, testing::AllOf(testing::HasSubstr(address), testing::HasSubstr("stays writable")));
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(target, &info, sizeof info), 0u);
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_EXECUTE_READWRITE)) << "the page is told as it is";
    // Patched already: switching on again writes nothing and says nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MH_EnableHookEx(0, target), MH_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
