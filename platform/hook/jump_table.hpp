// What straight-line code says about its registers, enough to tell where the jump of a compiled
// switch goes: its bound check, its table and how an entry becomes an address.
#pragma once

#include "platform/hook/decoder.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace brindle::hook {

struct JumpTable {
    std::uintptr_t address = 0; // of the first entry
    std::size_t count = 0;
    std::uint8_t entrySize = 0; // 4 or 8
    bool signedEntries = false; // 4-byte entries: sign- or zero-extended
    bool relative = false;      // entries are added to `base`
    std::uintptr_t base = 0;
};

struct IndirectJump {
    enum class Kind : std::uint8_t { Unknown, Address, Table } kind = Kind::Unknown;
    std::uintptr_t address = 0;
    JumpTable table;
};

// Tables longer than this are not read.
inline constexpr std::size_t maxTableEntries = 4096;

// Facts about the general registers along one path: a known address (lea rip-relative, mov imm),
// an upper bound from `cmp reg, imm` and a jump on unsigned above or below, an entry loaded from a
// bounded table, and that entry plus a known base. An instruction whose effect is not modelled
// forgets everything, so that a fact never outlives what it describes.
class RegisterFacts {
  public:
    // The facts after the instruction at `code` (at run-time address `address`) falls through.
    void step(const std::uint8_t* code, const Instruction& instruction, std::uintptr_t address);
    // What a conditional branch proves on its taken side: a register's largest value.
    struct Bound {
        int reg = -1;
        std::uint64_t largest = 0;
    };
    // The bound on the taken side of the conditional branch at hand, before step() is called. Only
    // the bound is carried there, so that a path waiting to be followed stays small.
    [[nodiscard]] Bound takenBound(const Instruction& instruction) const;
    [[nodiscard]] static RegisterFacts holding(Bound bound);
    // Where the indirect jump at `code` goes, as far as the facts tell.
    [[nodiscard]] IndirectJump resolve(const std::uint8_t* code, const Instruction& instruction,
                                       std::uintptr_t address) const;

  private:
    enum class Kind : std::uint8_t { Unknown, Address, Bounded, Entry, Sum };
    struct Fact {
        Kind kind = Kind::Unknown;
        std::uint64_t value = 0; // the address, or the largest value
        JumpTable table;
    };
    void bound(int reg, std::uint64_t largest);

    std::array<Fact, 16> registers_{};
    int comparedRegister_ = -1; // `cmp reg, imm` right before, with the immediate
    std::uint64_t comparedWith_ = 0;
};

} // namespace brindle::hook
