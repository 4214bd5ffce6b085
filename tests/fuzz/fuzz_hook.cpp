// The instruction decoder and the relocator on arbitrary bytes, read up to exactly their length: no
// read past the end, and answers that hold together.
#include "platform/hook/decoder.hpp"
#include "platform/hook/relocate.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own, exactly as long as the input, so that the sanitizer sees any overread.
    const auto code = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    std::memcpy(code.get(), data, size);

    for (std::size_t at = 0; at < size; ++at) {
        const auto instruction = brindle::hook::decode(code.get() + at, size - at);
        if (!instruction) {
            continue;
        }
        check(instruction->length >= 1 && instruction->length <= 15 && instruction->length <= size - at);
        if (instruction->ripRelative) {
            check(instruction->dispOffset + 4u <= instruction->length);
        }
        if (instruction->branch != brindle::hook::BranchKind::None) {
            check(instruction->relOffset + instruction->relSize == instruction->length);
        }
    }

    // Trampolines near the code and far from it.
    const auto start = reinterpret_cast<std::uintptr_t>(code.get());
    for (const std::uintptr_t trampoline : {start + 0x10000, start - 0x7FFF0000, start + 0x300000000}) {
        const auto relocation = brindle::hook::relocate(code.get(), size, trampoline);
        if (relocation.status != MH_OK) {
            check(relocation.code.empty());
            continue;
        }
        check(relocation.copiedLength >= brindle::hook::patchLength && relocation.copiedLength <= size);
        check(!relocation.code.empty() && relocation.code.size() <= brindle::hook::maxRelocatedLength);
        for (const auto& [from, to] : relocation.boundaries) {
            check(from < relocation.copiedLength && to < relocation.code.size());
        }
    }
    return 0;
}
