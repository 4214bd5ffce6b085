#include "tests/hook/native.hpp"

#include <windows.h>

namespace hooktest {

CallingConvention nativeConvention() {
    return CallingConvention::Windows;
}

std::uint8_t* reserve(std::size_t size) {
    return static_cast<std::uint8_t*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
}

bool setAccess(void* at, std::size_t size, Access access) {
    const DWORD protection[] = {PAGE_NOACCESS, PAGE_READWRITE, PAGE_EXECUTE_READ, PAGE_EXECUTE_READWRITE};
    // Reserved pages are committed first; committing pages that already are changes nothing.
    if (access != Access::None && VirtualAlloc(at, size, MEM_COMMIT, PAGE_READWRITE) == nullptr)
        return false;
    DWORD previous = 0;
    return VirtualProtect(at, size, protection[static_cast<int>(access)], &previous) != 0;
}

void unreserve(void* at, std::size_t) {
    VirtualFree(at, 0, MEM_RELEASE);
}

} // namespace hooktest
