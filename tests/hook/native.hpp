// What differs between the systems the hook tests run on: the calling convention of the machine code
// they write themselves, and how they arrange pages of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hooktest {

// Where an int argument arrives and what the caller sets aside: System V passes it in edi; Windows
// x64 passes it in ecx and keeps rdi for the caller.
enum class CallingConvention : std::uint8_t { SystemV, Windows };

CallingConvention nativeConvention();

// The form of some machine code that this build's functions call correctly.
template <class T> const T& nativeForm(const T& systemV, const T& windows) {
    return nativeConvention() == CallingConvention::Windows ? windows : systemV;
}

enum class Access : std::uint8_t { None, ReadWrite, ReadExecute, ReadWriteExecute };

// Address space nobody may touch, at a place the system picks; null when it refuses. The size is a
// multiple of the page size.
std::uint8_t* reserve(std::size_t size);

// Pages inside a reservation or of placed code get this access; false when the system refuses.
bool setAccess(void* at, std::size_t size, Access access);

void unreserve(void* at, std::size_t size);

} // namespace hooktest
