/*
 * Works out how long one x86-64 instruction is and where its relative parts lie, without naming
 * the operation. decode consumes the prefixes, hands VEX and EVEX encodings to decodeVex and looks
 * up other one- and two-byte opcodes in oneByteMap or twoByteMap, whose flags say what follows the
 * opcode. readModRM takes the addressing bytes; immediates and branch displacements come last, as
 * they do in memory. One Cursor does the reading, and its final position is the length. An opcode
 * marked Bad or an instruction cut short gives an empty result.
 */
#include "platform/hook/decoder.hpp"

#include <algorithm>
#include <cstring>

namespace brindle::hook {
namespace {

// The processor rejects longer instructions, so this also ends an endless run of prefixes.
constexpr std::size_t maxInstructionLength = 15;

// What follows an opcode byte.
enum Operand : std::uint8_t {
    // The values are single bits, so one opcode can combine several, as ModRM | Imm8 does.
    None = 0,
    ModRM = 1,
    Imm8 = 2,
    ImmZ = 4, // 16 or 32 bits by operand size
    Imm16 = 8,
    Rel8 = 16,
    Rel32 = 32,
    Bad = 64,
};

// Flags for a one-byte opcode. decode takes REX, the legacy prefixes, 0F and the VEX and EVEX
// leads before it asks here. Where the operands depend on the ModRM byte, as for F6 and FF, decode
// adjusts the flags or the result afterwards.
constexpr std::uint8_t oneByteMap(std::uint8_t op) {
    if (op < 0x40) {
        // The arithmetic operations repeat one layout every eight opcodes. For 2D (sub eax, imm),
        // 2D & 7 is 5, so ImmZ follows and the instruction has five bytes without prefixes.
        switch (op & 7) {
        case 4:
            return Imm8;
        case 5:
            return ImmZ;
        case 6:
        case 7:
            return Bad; // push/pop segment, daa and friends; 26/2E/36/3E are prefixes, taken earlier
        default:
            return ModRM;
        }
    }
    if (op < 0x60)
        return None; // 40-4F are REX, taken earlier; 50-5F push/pop
    if (op >= 0x70 && op <= 0x7F)
        return Rel8;
    if (op >= 0x84 && op <= 0x8F)
        return ModRM;
    if (op >= 0x90 && op <= 0x9F)
        return op == 0x9A ? Bad : None;
    if (op >= 0xB0 && op <= 0xB7)
        return Imm8;
    if (op >= 0xB8 && op <= 0xBF)
        return ImmZ; // imm64 with REX.W, handled by the caller
    if (op >= 0xD8 && op <= 0xDF)
        return ModRM;
    switch (op) {
    case 0x63:
        return ModRM;
    case 0x68:
        return ImmZ;
    case 0x69:
        return ModRM | ImmZ;
    case 0x6A:
        return Imm8;
    case 0x6B:
        return ModRM | Imm8;
    case 0x6C:
    case 0x6D:
    case 0x6E:
    case 0x6F:
        return None;
    case 0x80:
    case 0x83:
        return ModRM | Imm8;
    case 0x81:
        return ModRM | ImmZ;
    case 0xA8:
        return Imm8;
    case 0xA9:
        return ImmZ;
    case 0xC0:
    case 0xC1:
        return ModRM | Imm8;
    case 0xC2:
    case 0xCA:
        return Imm16;
    case 0xC6:
        return ModRM | Imm8;
    case 0xC7:
        return ModRM | ImmZ;
    case 0xCD:
        return Imm8;
    case 0xD0:
    case 0xD1:
    case 0xD2:
    case 0xD3:
        return ModRM;
    case 0xE0:
    case 0xE1:
    case 0xE2:
    case 0xE3:
    case 0xEB:
        return Rel8;
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:
        return Imm8;
    case 0xE8:
    case 0xE9:
        return Rel32;
    case 0xF6:
    case 0xF7:
    case 0xFE:
    case 0xFF:
        return ModRM;
    case 0xA0: // moffs, handled by the caller
    case 0xA1:
    case 0xA2:
    case 0xA3:
    case 0xA4:
    case 0xA5:
    case 0xA6:
    case 0xA7:
    case 0xAA:
    case 0xAB:
    case 0xAC:
    case 0xAD:
    case 0xAE:
    case 0xAF:
    case 0xC3:
    case 0xC9:
    case 0xCB:
    case 0xCC:
    case 0xCF:
    case 0xD7:
    case 0xEC:
    case 0xED:
    case 0xEE:
    case 0xEF:
    case 0xF1:
    case 0xF4:
    case 0xF5:
    case 0xF8:
    case 0xF9:
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFD:
        return None;
    case 0xC8:
        return Imm16 | Imm8; // enter
    default:
        return Bad; // 60-62, 82, C4, C5, CE, D4-D6, EA and the prefixes
    }
}

// Flags for the byte after 0F. The bytes 38 and 3A lead to further maps, and decode handles them
// before calling this.
constexpr std::uint8_t twoByteMap(std::uint8_t op) {
    if (op >= 0x80 && op <= 0x8F)
        return Rel32;
    if (op >= 0xC8 && op <= 0xCF)
        return None; // bswap
    if (op >= 0xD0 || (op >= 0x40 && op <= 0x6F) || (op >= 0x90 && op <= 0x9F) ||
        (op >= 0x10 && op <= 0x23) || (op >= 0x28 && op <= 0x2F) || (op >= 0xB0 && op <= 0xB9) ||
        (op >= 0xBB && op <= 0xBF))
        return ModRM;
    switch (op) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x0D:
    case 0x74:
    case 0x75:
    case 0x76:
    case 0x78:
    case 0x79:
    case 0x7C:
    case 0x7D:
    case 0x7E:
    case 0x7F:
    case 0xA3:
    case 0xA5:
    case 0xAB:
    case 0xAD:
    case 0xAE:
    case 0xAF:
    case 0xC0:
    case 0xC1:
    case 0xC3:
    case 0xC7:
        return ModRM;
    case 0x0F: // 3DNow!: the trailing byte selects the operation
    case 0x70:
    case 0x71:
    case 0x72:
    case 0x73:
    case 0xA4:
    case 0xAC:
    case 0xBA:
    case 0xC2:
    case 0xC4:
    case 0xC5:
    case 0xC6:
        return ModRM | Imm8;
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0B:
    case 0x0E:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x33:
    case 0x34:
    case 0x35:
    case 0x37:
    case 0x77:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA8:
    case 0xA9:
    case 0xAA:
        return None;
    default:
        return Bad;
    }
}

// Immediates of the VEX and EVEX opcode maps 1 and 3; map 2 has none.
constexpr bool vexHasImm8(unsigned map, std::uint8_t op) {
    if (map == 3)
        return true;
    // These are the vector opcodes that also carry Imm8 in twoByteMap.
    if (map == 1)
        return (op >= 0x70 && op <= 0x73) || op == 0xC2 || (op >= 0xC4 && op <= 0xC6);
    return false;
}

// Bounded reader: never touches a byte at or beyond end.
struct Cursor {
    const std::uint8_t* base;
    std::size_t end;
    std::size_t pos = 0;

    bool has(std::size_t n) const { return pos + n <= end; }
    std::optional<std::uint8_t> next() {
        if (pos >= end)
            return std::nullopt;
        return base[pos++];
    }
    // Moves only if all n bytes are in bounds; on failure pos stays where it was.
    bool skip(std::size_t n) {
        if (!has(n))
            return false;
        pos += n;
        return true;
    }
    // Checks no bounds, so the caller must have skipped over these bytes successfully first.
    // memcpy is needed because a displacement can sit at any alignment. The signed types extend
    // the sign: the byte FE gives -2.
    std::int64_t signedAt(std::size_t at, std::size_t size) const {
        switch (size) {
        case 1:
            return static_cast<std::int8_t>(base[at]);
        case 2: {
            std::int16_t v;
            std::memcpy(&v, base + at, 2);
            return v;
        }
        default: {
            std::int32_t v;
            std::memcpy(&v, base + at, 4);
            return v;
        }
        }
    }
};

// Reads ModRM, SIB and displacement. Records the disp32 of a RIP-relative operand.
bool readModRM(Cursor& in, Instruction& result, std::uint8_t& modrm, bool registerOnly = false) {
    auto byte = in.next();
    if (!byte)
        return false;
    modrm = *byte;
    const unsigned mod = modrm >> 6, rm = modrm & 7;
    // A register operand has neither SIB nor displacement.
    if (mod == 3 || registerOnly)
        return true;
    std::size_t disp = mod == 1 ? 1 : mod == 2 ? 4 : 0;
    // An rm of 4 means that a SIB byte follows. With mod 0, a SIB base of 5 stands for no base and
    // a disp32; that address does not depend on RIP, so it is not marked. REX.B changes neither
    // exception, which is why the low three bits are enough.
    if (rm == 4) {
        auto sib = in.next();
        if (!sib)
            return false;
        if (mod == 0 && (*sib & 7) == 5)
            disp = 4;
    } else if (mod == 0 && rm == 5) {
        result.ripRelative = true;
        // For 48 8B 05 and a disp32, three bytes have been read here, so dispOffset is 3 and the
        // length becomes 7.
        result.dispOffset = static_cast<std::uint8_t>(in.pos);
        disp = 4;
    }
    return in.skip(disp);
}

// Expects the lead byte to be consumed already. The payload is one byte after C5, two after C4 and
// three after 62; then come one opcode byte, the ModRM operand and perhaps an immediate byte.
// Operand size does not alter these lengths, so decode passes none of its prefix state.
std::optional<Instruction> decodeVex(Cursor& in, std::uint8_t lead, Instruction& result) {
    // C5 has no map field and implies map 1.
    unsigned map = 1;
    if (lead == 0xC4) {
        auto p0 = in.next();
        if (!p0)
            return std::nullopt;
        map = *p0 & 0x1F;
        if (!in.next())
            return std::nullopt;
    } else if (lead == 0xC5) {
        if (!in.next())
            return std::nullopt;
    } else { // EVEX
        auto p0 = in.next();
        if (!p0)
            return std::nullopt;
        map = *p0 & 0x07;
        // Fixed bits of the EVEX payload: bit 3 of the first byte must be clear and bit 2 of the
        // second set.
        if ((*p0 & 0x08) != 0)
            return std::nullopt;
        auto p1 = in.next();
        if (!p1 || (*p1 & 0x04) == 0)
            return std::nullopt;
        if (!in.next())
            return std::nullopt;
        if (map != 1 && map != 2 && map != 3 && map != 5 && map != 6)
            return std::nullopt;
    }
    if (map < 1 || (lead != 0x62 && map > 3))
        return std::nullopt;
    auto op = in.next();
    if (!op)
        return std::nullopt;
    // vzeroupper and vzeroall carry no ModRM.
    if (!(lead != 0x62 && map == 1 && *op == 0x77)) {
        std::uint8_t modrm = 0;
        // EVEX may scale a disp8 when the instruction runs, but it still takes one byte in the
        // code, so the ordinary reader serves.
        if (!readModRM(in, result, modrm))
            return std::nullopt;
    }
    if (vexHasImm8(map, *op) && !in.skip(1))
        return std::nullopt;
    result.length = static_cast<std::uint8_t>(in.pos);
    return result;
}

constexpr bool isLegacyPrefix(std::uint8_t byte) {
    switch (byte) {
    case 0x26: // segments
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65:
    case 0x66: // operand size
    case 0x67: // address size
    case 0xF0: // lock
    case 0xF2: // repne
    case 0xF3: // rep
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<Instruction> decode(const std::uint8_t* code, std::size_t limit) {
    Cursor in{code, std::min(limit, maxInstructionLength)};
    Instruction result;
    bool operand16 = false, address32 = false, rexW = false, repne = false, rep = false;

    std::uint8_t op = 0;
    // Legacy prefixes may come in any order and may repeat. In 48 66 B8 the 66 cancels REX.W, so
    // two immediate bytes follow and the length is 5. In 66 48 B8 the REX.W counts, eight bytes
    // follow and the length is 11.
    for (;;) {
        auto byte = in.next();
        if (!byte)
            return std::nullopt;
        op = *byte;
        if ((op & 0xF0) == 0x40) {
            rexW = (op & 0x08) != 0;
            continue;
        }
        if (!isLegacyPrefix(op))
            break;
        rexW = false; // a REX prefix counts only right before the opcode
        operand16 = operand16 || op == 0x66;
        address32 = address32 || op == 0x67;
        repne = repne || op == 0xF2;
        rep = rep || op == 0xF3;
    }

    // In 64-bit code these bytes cannot be les, lds or bound, so no look at the next byte is
    // needed to tell them apart.
    if (op == 0xC4 || op == 0xC5 || op == 0x62)
        return decodeVex(in, op, result);

    // REX.W outweighs 66, yet the immediate stays at four bytes, which the processor sign-extends.
    const std::size_t immZ = operand16 && !rexW ? 2 : 4;
    std::uint8_t flags;
    if (op == 0x0F) {
        auto second = in.next();
        if (!second)
            return std::nullopt;
        // Both maps use a ModRM byte throughout, and 3A adds one immediate byte, so the third
        // opcode byte is consumed without a lookup.
        if (*second == 0x38 || *second == 0x3A) {
            auto third = in.next();
            if (!third)
                return std::nullopt;
            std::uint8_t modrm = 0;
            if (!readModRM(in, result, modrm))
                return std::nullopt;
            if (*second == 0x3A && !in.skip(1))
                return std::nullopt;
            result.length = static_cast<std::uint8_t>(in.pos);
            return result;
        }
        flags = twoByteMap(*second);
        if (flags & Bad)
            return std::nullopt;
        if (*second == 0x0B)
            result.endsFlow = true;
        // The low nibble is the condition: 0F 84 (je) gives 4.
        if (flags & Rel32) {
            result.branch = BranchKind::Jcc;
            result.condition = *second & 0x0F;
        }
        if (flags & ModRM) {
            std::uint8_t modrm = 0;
            // Moves to and from control and debug registers always name registers.
            if (!readModRM(in, result, modrm, *second >= 0x20 && *second <= 0x23))
                return std::nullopt;
            // 0F 78 is vmread, but with F2 insertq and with 66 extrq /0: both take two immediates.
            if (*second == 0x78 && (repne || (operand16 && !rep))) {
                if (!repne && ((modrm >> 3) & 7) != 0)
                    return std::nullopt;
                // Imm16 stands in for the two one-byte immediates, since only their total size
                // matters.
                flags |= Imm16;
            }
        }
    } else {
        flags = oneByteMap(op);
        if (flags & Bad)
            return std::nullopt;
        // A full address follows the opcode, sized by the address size and not the operand size:
        // A1 makes 9 bytes, and 67 A1 makes 6.
        if (op >= 0xA0 && op <= 0xA3) {
            if (!in.skip(address32 ? 4 : 8))
                return std::nullopt;
            result.length = static_cast<std::uint8_t>(in.pos);
            return result;
        }
        // The only immediate of eight bytes: 48 B8 makes ten bytes in all.
        if (op >= 0xB8 && op <= 0xBF && rexW) {
            if (!in.skip(8))
                return std::nullopt;
            result.length = static_cast<std::uint8_t>(in.pos);
            return result;
        }
        if (flags & ModRM) {
            std::uint8_t modrm = 0;
            if (!readModRM(in, result, modrm))
                return std::nullopt;
            // For the opcodes below, reg selects the operation. It can make the encoding invalid,
            // add an immediate or turn it into a jump.
            const unsigned reg = (modrm >> 3) & 7;
            switch (op) {
            case 0x8F:
                if (reg != 0)
                    return std::nullopt;
                break;
            case 0xC6:
            case 0xC7:
                // A ModRM of F8 means xabort under C6, which keeps its imm8, and xbegin under C7,
                // whose immediate is replaced by a branch displacement.
                if (reg == 7 && modrm == 0xF8) {
                    if (op == 0xC7) { // xbegin
                        flags = Rel32;
                        result.branch = BranchKind::Xbegin;
                    }
                } else if (reg != 0) {
                    return std::nullopt;
                }
                break;
            case 0xF6:
                // In this group and the next, /0 and /1 are test, the only operations with an
                // immediate.
                if (reg < 2)
                    flags |= Imm8;
                break;
            case 0xF7:
                if (reg < 2)
                    flags |= ImmZ;
                break;
            case 0xFE:
                if (reg > 1)
                    return std::nullopt;
                break;
            case 0xFF:
                if (reg == 7)
                    return std::nullopt;
                // FF 25 has reg 4, mod 0 and rm 5: a jump through a RIP-relative slot, so
                // readModRM has set ripRelative as well.
                if (reg == 4 || reg == 5) {
                    result.endsFlow = true;
                    result.indirectJump = true;
                }
                break;
            default:
                break;
            }
        }
        // Calls are left out because control normally returns to the instruction after them.
        switch (op) {
        case 0xC2:
        case 0xC3:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCF:
        case 0xE9:
        case 0xEB:
        case 0xF4:
            result.endsFlow = true;
            break;
        default:
            break;
        }
        if (flags & (Rel8 | Rel32)) {
            // xbegin has set its kind already and must keep it.
            if (result.branch == BranchKind::None) {
                if (op == 0xE8)
                    result.branch = BranchKind::Call;
                else if (op == 0xE9 || op == 0xEB)
                    result.branch = BranchKind::Jmp;
                else if (op >= 0xE0 && op <= 0xE3)
                    result.branch = BranchKind::Loop;
                else {
                    // What remains is 70 to 7F; 74 (je) gives condition 4, the same as 0F 84.
                    result.branch = BranchKind::Jcc;
                    result.condition = op & 0x0F;
                }
            }
        }
    }

    // The cursor is past any ModRM operand here. enter (C8) has both Imm16 and Imm8, so its length
    // is 1 + 2 + 1 = 4.
    if (flags & Imm16 && !in.skip(2))
        return std::nullopt;
    if (flags & Imm8 && !in.skip(1))
        return std::nullopt;
    if (flags & ImmZ && !in.skip(immZ))
        return std::nullopt;
    if (flags & (Rel8 | Rel32)) {
        // Near branches keep a 32-bit displacement whatever the operand size, except xbegin.
        // REX.W outweighs 66 there too.
        std::size_t size =
            flags & Rel8 ? 1 : (result.branch == BranchKind::Xbegin && operand16 && !rexW ? 2 : 4);
        // Must be noted before the skip, while pos is still at the displacement.
        result.relOffset = static_cast<std::uint8_t>(in.pos);
        result.relSize = static_cast<std::uint8_t>(size);
        if (!in.skip(size))
            return std::nullopt;
        const auto displacement = in.signedAt(result.relOffset, size);
        // Displacements count from the end of the instruction, which pos has now reached. EB FE
        // has pos 2 and displacement -2, so it targets its own first byte. A negative displacement
        // wraps as an unsigned value and still gives the right sum.
        result.branchTarget =
            reinterpret_cast<std::uintptr_t>(code) + in.pos + static_cast<std::uintptr_t>(displacement);
    }
    result.length = static_cast<std::uint8_t>(in.pos);
    return result;
}

} // namespace brindle::hook
