#include "tests/hook/native.hpp"

#include <sys/mman.h>

namespace hooktest {

CallingConvention nativeConvention() {
    return CallingConvention::SystemV;
}

std::uint8_t* reserve(std::size_t size) {
    void* block = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(block);
}

bool setAccess(void* at, std::size_t size, Access access) {
    const int protection[] = {PROT_NONE, PROT_READ | PROT_WRITE, PROT_READ | PROT_EXEC,
                              PROT_READ | PROT_WRITE | PROT_EXEC};
    return mprotect(at, size, protection[static_cast<int>(access)]) == 0;
}

void unreserve(void* at, std::size_t size) {
    munmap(at, size);
}

} // namespace hooktest
