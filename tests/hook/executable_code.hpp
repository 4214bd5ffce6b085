// Machine code the tests write themselves, in pages of its own.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace hooktest {

// Maps a page (at `hint` if given and free), writes the bytes and makes it read-and-execute. The
// page is never unmapped: the hook engine keeps what it learned about hooked code for good.
inline std::uint8_t* placeCode(const std::vector<std::uint8_t>& bytes, void* hint = nullptr) {
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (hint ? MAP_FIXED_NOREPLACE : 0);
    void* page = mmap(hint, 4096, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (page == MAP_FAILED || (hint && page != hint))
        return nullptr;
    std::memset(page, 0xCC, 4096);
    std::memcpy(page, bytes.data(), bytes.size());
    mprotect(page, 4096, PROT_READ | PROT_EXEC);
    return static_cast<std::uint8_t*>(page);
}

using IntFunction = int (*)(int);

inline IntFunction asFunction(void* code) {
    return reinterpret_cast<IntFunction>(code);
}

} // namespace hooktest
