// Encodings that are easy to get wrong, and the decoder's reading bounds.
#include "platform/hook/decoder.hpp"

#include "tests/hook/native.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using brindle::hook::BranchKind;
using brindle::hook::decode;

// One encoding and what decode must report for it. The defaults suit an ordinary instruction, so a
// row spells out only what differs.
struct Case {
    // Also serves as the test's name suffix, so it may hold only letters, digits and underscores
    // and must be unique in the table.
    const char* name;
    std::vector<std::uint8_t> bytes;
    int length; // 0: must be refused
    // True where the operand is addressed from the instruction pointer, as with ModRM byte 0x05 in
    // 48 8B 05. The forms with a SIB byte, such as 8B 04 25, also carry four displacement bytes
    // but are absolute, so they stay false.
    bool ripRelative = false;
    // Names the kind of a relative branch. The indirect jump FF 25 therefore keeps None and is
    // marked as ripRelative instead.
    BranchKind branch = BranchKind::None;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of a dump of its
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DecoderCase : public testing::TestWithParam<Case> {};

// Prefixes count towards the length, but not each one has an effect. In 48 66 B8 the REX byte is
// not directly before the opcode and is ignored, so 0x66 leaves a two-byte immediate: 3 + 2 = 5
// bytes.
TEST_P(DecoderCase, LengthAndKind) {
    const Case& c = GetParam();
    // The parameter is const, so the padding goes onto a copy.
    auto bytes = c.bytes;
    bytes.resize(bytes.size() + 16, 0x90); // room to overrun: the length must still be exact
    const auto result = decode(bytes.data(), bytes.size());
    // A refused encoding has no result, so there is nothing further to compare.
    if (c.length == 0) {
        EXPECT_FALSE(result.has_value());
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->length, c.length);
    EXPECT_EQ(result->ripRelative, c.ripRelative);
    EXPECT_EQ(result->branch, c.branch);
}

// Operand size decides many lengths: F7 C0 takes a four-byte immediate (6 in all), 66 F7 C0 a
// two-byte one (5), and 66 48 F7 C0 four again (8), because REX.W overrides 0x66. A near call
// keeps its four bytes even under 0x66. The A0 to A3 moves follow the address size instead: eight
// address bytes, or four under 0x67. The last row would need 10 + 1 + 1 + 8 = 20 bytes; the
// padding supplies them, so it is the limit of 15 that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Tricky, DecoderCase,
    testing::Values(
        Case{"call_rel32_ignores_66_with_rexw",
             {0x66, 0x66, 0x48, 0xE8, 1, 2, 3, 4},
             8,
             false,
             BranchKind::Call},
        Case{"call_rel32_ignores_66", {0x66, 0xE8, 1, 2, 3, 4}, 6, false, BranchKind::Call},
        Case{"jcc_rel8", {0x74, 0x10}, 2, false, BranchKind::Jcc},
        Case{"jcc_rel32", {0x0F, 0x85, 0, 0, 0, 0}, 6, false, BranchKind::Jcc},
        Case{"jmp_rel8", {0xEB, 0xFE}, 2, false, BranchKind::Jmp},
        Case{"jrcxz", {0xE3, 0x05}, 2, false, BranchKind::Loop},
        Case{"addr32_jrcxz_is_jecxz", {0x67, 0xE3, 0x05}, 3, false, BranchKind::Loop},
        Case{"mov_rip_relative", {0x48, 0x8B, 0x05, 1, 2, 3, 4}, 7, true},
        Case{"addr32_rip_relative", {0x67, 0x48, 0x8B, 0x05, 1, 2, 3, 4}, 8, true},
        Case{"addr32_disp8", {0x67, 0x8B, 0x40, 0x10}, 4},
        Case{"addr32_sib_disp32_no_base", {0x67, 0x8B, 0x04, 0x25, 1, 2, 3, 4}, 8},
        Case{"cmp_rip_relative_with_imm8", {0x80, 0x3D, 1, 2, 3, 4, 0x7F}, 7, true},
        Case{"moffs_a0_64", {0xA0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
        Case{"moffs_a1_rexw", {0x48, 0xA1, 1, 2, 3, 4, 5, 6, 7, 8}, 10},
        Case{"moffs_a2_addr32", {0x67, 0xA2, 1, 2, 3, 4}, 6},
        Case{"moffs_a3_addr32_66", {0x66, 0x67, 0xA3, 1, 2, 3, 4}, 7},
        Case{"test_f6_imm8", {0xF6, 0x40, 0x08, 0x01}, 4}, Case{"not_f6_no_imm", {0xF6, 0x50, 0x08}, 3},
        Case{"test_f7_imm32", {0xF7, 0xC0, 1, 2, 3, 4}, 6},
        Case{"test_f7_imm16", {0x66, 0xF7, 0xC0, 1, 2}, 5},
        Case{"test_f7_rexw_imm32", {0x66, 0x48, 0xF7, 0xC0, 1, 2, 3, 4}, 8},
        Case{"neg_f7_no_imm", {0xF7, 0xD8}, 2}, Case{"mov_imm64", {0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, 10},
        Case{"mov_imm16", {0x66, 0xB8, 1, 2}, 4}, Case{"enter", {0xC8, 0x10, 0x00, 0x01}, 4},
        Case{"ret_imm16", {0xC2, 0x08, 0x00}, 3}, Case{"jmp_rip_indirect", {0xFF, 0x25, 0, 0, 0, 0}, 6, true},
        Case{"sib_disp32_no_base", {0x8B, 0x04, 0x25, 1, 2, 3, 4}, 7},
        Case{"sib_rbp_base_disp8", {0x8B, 0x44, 0x25, 0x10}, 4},
        Case{"vex2_vmovdqu", {0xC5, 0xFE, 0x6F, 0x06}, 4},
        Case{"vex3_map3_imm8", {0xC4, 0xE3, 0x7D, 0x18, 0xC1, 0x01}, 6},
        Case{"vex3_map2_rip", {0xC4, 0xE2, 0x7D, 0x58, 0x05, 1, 2, 3, 4}, 9, true},
        Case{"vzeroupper", {0xC5, 0xF8, 0x77}, 3},
        Case{"evex_vmovdqu64_disp8", {0x62, 0xF1, 0xFE, 0x48, 0x6F, 0x46, 0x01}, 7},
        Case{"evex_map3_imm8", {0x62, 0xF3, 0x7D, 0x48, 0x3F, 0xC1, 0x00}, 7},
        Case{"map_0f38", {0x66, 0x0F, 0x38, 0x00, 0xC1}, 5},
        Case{"map_0f3a_imm8", {0x66, 0x0F, 0x3A, 0x0F, 0xC1, 0x08}, 6},
        Case{"map_0f3a_rip", {0x66, 0x0F, 0x3A, 0x0F, 0x05, 1, 2, 3, 4, 0x08}, 10, true},
        Case{"endbr64", {0xF3, 0x0F, 0x1E, 0xFA}, 4},
        Case{"nop_long", {0x66, 0x2E, 0x0F, 0x1F, 0x84, 0, 0, 0, 0, 0}, 10},
        Case{"xbegin", {0xC7, 0xF8, 1, 2, 3, 4}, 6, false, BranchKind::Xbegin},
        Case{"xbegin_rel16", {0x66, 0xC7, 0xF8, 1, 2}, 5, false, BranchKind::Xbegin},
        Case{"xbegin_rexw_wins_over_66", {0x66, 0x48, 0xC7, 0xF8, 1, 2, 3, 4}, 8, false, BranchKind::Xbegin},
        Case{"extrq_two_immediates", {0x66, 0x0F, 0x78, 0xC1, 0x04, 0x08}, 6},
        Case{"insertq_two_immediates", {0xF2, 0x0F, 0x78, 0xCA, 0x04, 0x08}, 6},
        Case{"insertq_wins_over_66", {0x66, 0xF2, 0x0F, 0x78, 0xCA, 0x04, 0x08}, 7},
        Case{"vmread_no_immediate", {0x0F, 0x78, 0xC1}, 3},
        Case{"extrq_register_form_no_immediate", {0x66, 0x0F, 0x79, 0xCA}, 4},
        Case{"rex_before_legacy_is_ignored", {0x48, 0x66, 0xB8, 1, 2}, 5},
        Case{"invalid_in_64bit_mode", {0x06}, 0}, Case{"invalid_ff_7", {0xFF, 0xF8}, 0},
        Case{"invalid_evex_reserved_bit", {0x62, 0xF9, 0xFE, 0x48, 0x6F, 0x06}, 0},
        Case{"fifteen_bytes_is_the_limit",
             {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x48, 0xB8, 1, 2, 3},
             0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The leading 0x90 puts the instruction one byte into the buffer, so a target counted from the
// buffer's start would be wrong.
TEST(Decoder, BranchTargetsAreTakenFromTheInstructionsAddress) {
    const std::uint8_t code[] = {0x90, 0x0F, 0x84, 0xF0, 0xFF, 0xFF, 0xFF};
    const auto jcc = decode(code + 1, sizeof code - 1);
    ASSERT_TRUE(jcc.has_value());
    // The displacement F0 FF FF FF is little-endian for -16 and counts from the end of the
    // six-byte instruction: code + 1 + 6 - 16 = code - 9.
    EXPECT_EQ(jcc->branchTarget, reinterpret_cast<std::uintptr_t>(code + 1) + 6 - 16);
    // The displacement follows the two opcode bytes 0F 84 and is four bytes wide; the condition is
    // the low half of 0x84.
    EXPECT_EQ(jcc->relOffset, 2);
    EXPECT_EQ(jcc->relSize, 4);
    EXPECT_EQ(jcc->condition, 4);
}

// The instruction is seven bytes long, so a limit of 6 cuts its last displacement byte and a limit
// of 7 just fits.
TEST(Decoder, RefusesAnInstructionCutByTheLimit) {
    const std::uint8_t code[] = {0x48, 0x8B, 0x05, 1, 2, 3, 4};
    EXPECT_FALSE(decode(code, 6).has_value());
    EXPECT_TRUE(decode(code, 7).has_value());
}

// Code placed right before a page nobody may touch: a read there would end the test.
class GuardPage : public testing::Test {
  protected:
    void SetUp() override {
        base = hooktest::reserve(2 * page);
        ASSERT_NE(base, nullptr);
        ASSERT_TRUE(hooktest::setAccess(base, page, hooktest::Access::ReadWrite));
    }
    void TearDown() override { hooktest::unreserve(base, 2 * page); }
    std::uint8_t* place(const std::vector<std::uint8_t>& bytes) {
        std::uint8_t* at = base + page - bytes.size();
        std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    static constexpr std::size_t page = 4096;
    std::uint8_t* base = nullptr;
};

TEST_F(GuardPage, DecodesTheLastInstructionWithoutReadingPastIt) {
    for (const auto& bytes : std::vector<std::vector<std::uint8_t>>{{0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8},
                                                                    {0xC3},
                                                                    {0x0F, 0x3A, 0x0F, 0xC1, 0x08},
                                                                    {0xC5, 0xF8, 0x77}}) {
        // The limit of 64 claims more than can be read, so only the decoder's own count of the
        // bytes it needs keeps it off the guarded page.
        const auto result = decode(place(bytes), 64);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->length, bytes.size());
    }
}

TEST_F(GuardPage, InstructionsCutByTheLimitAreRefusedAtThePage) {
    // Here the limit is the true number of bytes. 48 B8 needs eight immediate bytes and gets
    // three, 66 0F lacks its opcode, and C4 E3 lacks the rest of its prefix.
    for (const auto& bytes :
         std::vector<std::vector<std::uint8_t>>{{0x48, 0xB8, 1, 2, 3}, {0x66, 0x0F}, {0xC4, 0xE3}})
        EXPECT_FALSE(decode(place(bytes), bytes.size()).has_value());
}

TEST_F(GuardPage, FifteenPrefixesAreRefusedWithoutASixteenthRead) {
    // Fifteen prefixes use up the longest permitted instruction before any opcode. The limit of 64
    // would let the decoder go on, so it has to stop by itself at fifteen.
    EXPECT_FALSE(decode(place(std::vector<std::uint8_t>(15, 0x66)), 64).has_value());
}

} // namespace
