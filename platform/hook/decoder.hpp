// Instruction-length decoder for x86-64 code, with what relocating an instruction needs to know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace brindle::hook {

enum class BranchKind : std::uint8_t {
    None,
    Jmp,    // EB, E9
    Jcc,    // 70-7F, 0F 80-8F
    Call,   // E8
    Loop,   // E0-E3: loop family and jrcxz, rel8 only
    Xbegin, // C7 F8: relative abort address
};

struct Instruction {
    std::uint8_t length = 0;
    bool ripRelative = false;
    std::uint8_t dispOffset = 0; // where the disp32 of a RIP-relative operand sits
    BranchKind branch = BranchKind::None;
    std::uint8_t relOffset = 0; // where the relative branch displacement sits
    std::uint8_t relSize = 0;   // 1, 2 or 4
    std::uintptr_t branchTarget = 0;
    std::uint8_t condition = 0; // low nibble of a jcc opcode
    bool endsFlow = false;      // control never falls through: ret, jmp, int3, ud2, hlt
    bool indirectJump = false;  // jmp through a register or memory: FF /4, FF /5
};

// Decodes the instruction at code, reading at most min(limit, 15) bytes. Branch targets are taken
// relative to the code's own address. Empty for unknown or invalid encodings and for instructions
// that do not fit in that many bytes.
std::optional<Instruction> decode(const std::uint8_t* code, std::size_t limit);

} // namespace brindle::hook
