// Relocated code placed beyond the reach of rel32 from its target still behaves as in place.
#include "platform/hook/relocate.hpp"

#include "tests/hook/executable_code.hpp"
#include "tests/hook/hand_written_code.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using hooktest::asFunction;
using hooktest::placeCode;

// A free page some 3 GiB or more away from `near`, or null.
void* farPage(const void* near) {
    const auto base = reinterpret_cast<std::uintptr_t>(near);
    for (std::uintptr_t distance = std::uintptr_t{3} << 30; distance < (std::uintptr_t{64} << 30);
         distance += std::uintptr_t{1} << 30) {
        for (const auto candidate : {base + distance, base - distance}) {
            const auto page = candidate & ~std::uintptr_t{0xFFFF};
            if (page < 0x10000 || page > 0x7FFF00000000)
                continue;
            void* got = brindle::os::allocateNear(reinterpret_cast<void*>(page), 4096, 4096);
            if (got != nullptr)
                brindle::os::release(got, 4096);
            if (got == reinterpret_cast<void*>(page))
                return got;
        }
    }
    return nullptr;
}

class FarTrampoline : public testing::TestWithParam<hooktest::HandCase> {};

TEST_P(FarTrampoline, RunsLikeTheOriginal) {
    auto* target = placeCode(GetParam().code);
    ASSERT_NE(target, nullptr);
    void* far = farPage(target);
    if (far == nullptr)
        GTEST_SKIP() << "no free page far from the code";
    const auto relocation = brindle::hook::relocate(target, 4096, reinterpret_cast<std::uintptr_t>(far));
    if (std::string(GetParam().name) == "rip_relative") {
        // Its operand is out of a disp32's reach from there.
        EXPECT_EQ(relocation.status, MH_ERROR_UNSUPPORTED_FUNCTION);
        EXPECT_EQ(relocation.failedAt, target);
        return;
    }
    ASSERT_EQ(relocation.status, MH_OK);
    EXPECT_GE(relocation.copiedLength, brindle::hook::patchLength);
    EXPECT_LE(relocation.code.size(), brindle::hook::maxRelocatedLength);
    auto* moved = placeCode(relocation.code, far);
    ASSERT_EQ(moved, far);
    for (int x : {0, 1, 5, -3, 200})
        EXPECT_EQ(asFunction(moved)(x), asFunction(target)(x)) << "input " << x;
}

INSTANTIATE_TEST_SUITE_P(Code, FarTrampoline, testing::ValuesIn(hooktest::handCases()),
                         [](const testing::TestParamInfo<hooktest::HandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Relocate, ReadsNoFurtherThanItIsAllowed) {
    // mov eax, edi; add eax, 1 would need the byte after the limit to finish the copy.
    const std::uint8_t code[] = {0x89, 0xF8, 0x83, 0xC0, 0x01, 0xC3};
    const auto cut = brindle::hook::relocate(code, 4, reinterpret_cast<std::uintptr_t>(code));
    EXPECT_EQ(cut.status, MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(cut.failedAt, code + 2);
}

} // namespace
