// Machine code the tests write themselves, in pages of its own.
#pragma once

#include "platform/os/memory.hpp"
#include "tests/hook/native.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

namespace hooktest {

inline constexpr std::size_t codePage = 4096;

// Gets a page (at `hint` if given and free), writes the bytes and makes it read-and-execute. The
// page is never released: the hook engine keeps what it learned about hooked code for good.
inline std::uint8_t* placeCode(const std::vector<std::uint8_t>& bytes, void* hint = nullptr) {
    // Without a hint, anywhere near this program, as the system would place a code generator's page.
    static const int here = 0;
    const void* origin = hint ? hint : &here;
    const std::size_t reach = hint ? codePage : std::size_t{1} << 30;
    void* page = brindle::os::allocateNear(origin, codePage, reach);
    if (page == nullptr)
        return nullptr;
    if (hint && page != hint) {
        brindle::os::release(page, codePage);
        return nullptr;
    }
    std::memset(page, 0xCC, codePage);
    std::memcpy(page, bytes.data(), bytes.size());
    setAccess(page, codePage, Access::ReadExecute);
    return static_cast<std::uint8_t*>(page);
}

// Overwrites bytes of a page of placed code, which then is read-and-execute again.
inline void rewriteCode(std::uint8_t* at, const void* bytes, std::size_t size) {
    auto* page = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(at) & ~(codePage - 1));
    setAccess(page, codePage, Access::ReadWrite);
    std::memcpy(at, bytes, size);
    setAccess(page, codePage, Access::ReadExecute);
}

using IntFunction = int (*)(int);

inline IntFunction asFunction(void* code) {
    return reinterpret_cast<IntFunction>(code);
}

} // namespace hooktest
