#include "platform/hook/jump_table.hpp"

#include <cstring>
#include <optional>

namespace brindle::hook {
namespace {

// The r/m side of a ModRM operand.
struct Operand {
    bool memory = false;
    bool ripRelative = false;
    int reg = -1; // when not memory
    int base = -1, index = -1;
    int scale = 1;
    std::int64_t disp = 0;
};

// The parts of an instruction the facts need. Only forms without legacy prefixes other than notrack
// are taken apart; the others count as unknown.
struct Form {
    bool sizePrefix = false; // 66, F2 or F3: legal before the vector opcodes only
    bool segment = false;    // fs or gs
    bool rexW = false;
    bool twoByte = false;
    std::uint8_t opcode = 0;
    int regField = -1; // ModRM.reg, or the register of an opcode+r
    Operand rm;
    std::size_t immediate = 0; // offset of the immediate
};

// Two-byte opcodes that write only vector registers, memory or flags (with or without 66, F2, F3).
bool leavesGeneralRegisters(std::uint8_t op) {
    return op == 0x1F || (op >= 0x10 && op <= 0x17) || (op >= 0x28 && op <= 0x2B) || op == 0x2E ||
           op == 0x2F || (op >= 0x51 && op <= 0x70) || (op >= 0x74 && op <= 0x76) || op == 0x7F ||
           op == 0xC2 || op == 0xC6 || (op >= 0xD1 && op <= 0xD6) || (op >= 0xD8 && op <= 0xFE && op != 0xF7);
}

bool hasModRM(bool twoByte, std::uint8_t op) {
    if (twoByte)
        return leavesGeneralRegisters(op);
    switch (op) {
    case 0x01:
    case 0x03:
    case 0x09:
    case 0x0B:
    case 0x21:
    case 0x23:
    case 0x29:
    case 0x2B:
    case 0x31:
    case 0x33:
    case 0x39:
    case 0x3B:
    case 0x63:
    case 0x81:
    case 0x83:
    case 0x85:
    case 0x89:
    case 0x8B:
    case 0x8D:
    case 0xC7:
    case 0xFF:
        return true;
    default:
        return false;
    }
}

std::optional<Form> parse(const std::uint8_t* code, std::size_t length) {
    std::size_t i = 0;
    Form form;
    for (; i < length; ++i) {
        if (code[i] == 0x3E) // notrack
            continue;
        if (code[i] == 0x66 || code[i] == 0xF2 || code[i] == 0xF3)
            form.sizePrefix = true;
        else if (code[i] == 0x64 || code[i] == 0x65)
            form.segment = true;
        else
            break;
    }
    std::uint8_t rex = 0;
    if (i < length && (code[i] & 0xF0) == 0x40)
        rex = code[i++];
    if (i >= length)
        return std::nullopt;
    form.rexW = (rex & 8) != 0;
    form.opcode = code[i++];
    if (form.opcode == 0x0F) {
        if (i >= length)
            return std::nullopt;
        form.twoByte = true;
        form.opcode = code[i++];
    } else if (form.sizePrefix) {
        return std::nullopt;
    }
    if (!form.twoByte && form.opcode >= 0xB8 && form.opcode <= 0xBF) {
        form.regField = (form.opcode & 7) | ((rex & 1) << 3);
        form.immediate = i;
        return form;
    }
    if (!hasModRM(form.twoByte, form.opcode)) {
        form.immediate = i;
        return form;
    }
    if (i >= length)
        return std::nullopt;
    const std::uint8_t modrm = code[i++];
    const int mod = modrm >> 6, rm = modrm & 7;
    form.regField = ((modrm >> 3) & 7) | ((rex & 4) << 1);
    if (mod == 3) {
        form.rm.reg = rm | ((rex & 1) << 3);
        form.immediate = i;
        return form;
    }
    form.rm.memory = true;
    std::size_t dispSize = mod == 1 ? 1 : (mod == 2 ? 4 : 0);
    if (rm == 4) {
        if (i >= length)
            return std::nullopt;
        const std::uint8_t sib = code[i++];
        form.rm.scale = 1 << (sib >> 6);
        const int index = ((sib >> 3) & 7) | ((rex & 2) << 2);
        form.rm.index = index == 4 ? -1 : index;
        if ((sib & 7) == 5 && mod == 0)
            dispSize = 4;
        else
            form.rm.base = (sib & 7) | ((rex & 1) << 3);
    } else if (rm == 5 && mod == 0) {
        form.rm.ripRelative = true;
        dispSize = 4;
    } else {
        form.rm.base = rm | ((rex & 1) << 3);
    }
    if (i + dispSize > length)
        return std::nullopt;
    if (dispSize == 1) {
        form.rm.disp = static_cast<std::int8_t>(code[i]);
    } else if (dispSize == 4) {
        std::int32_t disp;
        std::memcpy(&disp, code + i, 4);
        form.rm.disp = disp;
    }
    form.immediate = i + dispSize;
    return form;
}

std::int64_t immediate(const std::uint8_t* code, std::size_t at, std::size_t size) {
    if (size == 1)
        return static_cast<std::int8_t>(code[at]);
    std::int32_t value;
    std::memcpy(&value, code + at, 4);
    return value;
}

bool isEndbr64(const std::uint8_t* code, std::size_t length) {
    return length == 4 && code[0] == 0xF3 && code[1] == 0x0F && code[2] == 0x1E && code[3] == 0xFA;
}

} // namespace

void RegisterFacts::bound(int reg, std::uint64_t largest) {
    registers_[static_cast<std::size_t>(reg)] = {Kind::Bounded, largest, {}};
}

RegisterFacts::Bound RegisterFacts::takenBound(const Instruction& instruction) const {
    if (instruction.branch != BranchKind::Jcc || comparedRegister_ < 0)
        return {};
    if (instruction.condition == 0x6) // jbe
        return {comparedRegister_, comparedWith_};
    if (instruction.condition == 0x2 && comparedWith_ > 0) // jb
        return {comparedRegister_, comparedWith_ - 1};
    return {};
}

RegisterFacts RegisterFacts::holding(Bound bound) {
    RegisterFacts facts;
    if (bound.reg >= 0)
        facts.bound(bound.reg, bound.largest);
    return facts;
}

void RegisterFacts::step(const std::uint8_t* code, const Instruction& instruction, std::uintptr_t address) {
    const int compared = comparedRegister_;
    comparedRegister_ = -1;
    if (instruction.branch == BranchKind::Jcc) {
        if (compared >= 0 && instruction.condition == 0x7) // ja
            bound(compared, comparedWith_);
        else if (compared >= 0 && instruction.condition == 0x3 && comparedWith_ > 0) // jae
            bound(compared, comparedWith_ - 1);
        return;
    }
    if (instruction.branch == BranchKind::Jmp || isEndbr64(code, instruction.length))
        return;
    const auto form = parse(code, instruction.length);
    auto forgetAll = [&] { registers_.fill({}); };
    if (!form || instruction.branch != BranchKind::None) {
        forgetAll();
        return;
    }
    const auto op = form->opcode;
    const auto next = address + instruction.length;
    auto& dest = registers_[static_cast<std::size_t>(form->regField & 15)];
    auto rmFact = [&]() -> Fact& { return registers_[static_cast<std::size_t>(form->rm.reg)]; };
    // A bounded index into a table at a known place: [base + index*scale + disp].
    auto tableAt = [&](int scale, JumpTable& table) {
        const auto& m = form->rm;
        if (!m.memory || form->segment || m.ripRelative || m.index < 0 || m.scale != scale)
            return false;
        const auto& index = registers_[static_cast<std::size_t>(m.index)];
        if (index.kind != Kind::Bounded || index.value >= maxTableEntries)
            return false;
        std::uint64_t base = 0;
        if (m.base >= 0) {
            const auto& b = registers_[static_cast<std::size_t>(m.base)];
            if (b.kind != Kind::Address)
                return false;
            base = b.value;
        }
        table = {static_cast<std::uintptr_t>(base + static_cast<std::uint64_t>(m.disp)),
                 static_cast<std::size_t>(index.value + 1),
                 static_cast<std::uint8_t>(scale),
                 false,
                 false,
                 0};
        return true;
    };

    if (form->twoByte) {
        if (!leavesGeneralRegisters(op))
            forgetAll();
        return;
    }
    switch (op) {
    case 0x90: // nop
        return;
    case 0x39:
    case 0x3B:
    case 0x85: // cmp, test: flags only
        return;
    case 0x3D: // cmp eax, imm32
    case 0x81:
    case 0x83:
        if (op == 0x3D || (!form->rm.memory && (form->regField & 7) == 7)) {
            const auto value = immediate(code, form->immediate, op == 0x83 ? 1 : 4);
            if (value >= 0) {
                comparedRegister_ = op == 0x3D ? 0 : form->rm.reg;
                comparedWith_ = static_cast<std::uint64_t>(value);
            }
            return;
        }
        if (op == 0x3D || form->rm.memory) // an operation on memory leaves the registers alone
            return;
        rmFact() = {};
        return;
    case 0x8D: // lea
        dest = {};
        if (form->rexW && form->rm.ripRelative)
            dest = {Kind::Address, next + static_cast<std::uint64_t>(form->rm.disp), {}};
        return;
    case 0xB8:
    case 0xB9:
    case 0xBA:
    case 0xBB:
    case 0xBC:
    case 0xBD:
    case 0xBE:
    case 0xBF: {
        std::uint64_t value = 0;
        std::memcpy(&value, code + form->immediate, form->rexW ? 8 : 4);
        dest = {Kind::Address, value, {}};
        return;
    }
    case 0x89: // mov r/m, reg
    case 0x8B: // mov reg, r/m
        if (form->rm.memory) {
            if (op == 0x89)
                return;
            JumpTable table;
            if (tableAt(form->rexW ? 8 : 4, table)) {
                dest = {Kind::Entry, 0, table};
                return;
            }
            dest = {};
            return;
        } else {
            Fact& to = op == 0x89 ? rmFact() : dest;
            const Fact from = op == 0x89 ? dest : rmFact();
            if (form->rexW)
                to = from;
            else
                to = from.kind == Kind::Bounded ? from : Fact{};
            return;
        }
    case 0x63: // movsxd
        if (form->rm.memory) {
            JumpTable table;
            if (form->rexW && tableAt(4, table)) {
                table.signedEntries = true;
                dest = {Kind::Entry, 0, table};
                return;
            }
            dest = {};
            return;
        } else {
            const Fact from = rmFact();
            dest = from.kind == Kind::Bounded && from.value < 0x80000000 ? from : Fact{};
            return;
        }
    case 0x01: // add r/m, reg
    case 0x03: // add reg, r/m
        if (form->rm.memory) {
            if (op == 0x03)
                dest = {};
            return;
        } else {
            Fact& to = op == 0x01 ? rmFact() : dest;
            const Fact other = op == 0x01 ? dest : rmFact();
            const Fact self = to;
            const Fact* entry =
                self.kind == Kind::Entry ? &self : (other.kind == Kind::Entry ? &other : nullptr);
            const Fact* base =
                self.kind == Kind::Address ? &self : (other.kind == Kind::Address ? &other : nullptr);
            if (form->rexW && entry && base && entry->table.entrySize == 4) {
                JumpTable table = entry->table;
                table.relative = true;
                table.base = base->value;
                to = {Kind::Sum, 0, table};
            } else {
                to = {};
            }
            return;
        }
    case 0x09:
    case 0x21:
    case 0x29:
    case 0x31:
    case 0xC7: // or, and, sub, xor, mov to r/m
        if (!form->rm.memory)
            rmFact() = {};
        return;
    case 0x0B:
    case 0x23:
    case 0x2B:
    case 0x33: // the same into a register
        dest = {};
        return;
    default:
        forgetAll();
        return;
    }
}

IndirectJump RegisterFacts::resolve(const std::uint8_t* code, const Instruction& instruction,
                                    std::uintptr_t) const {
    IndirectJump jump;
    const auto form = parse(code, instruction.length);
    if (!form || form->twoByte || form->segment || form->opcode != 0xFF || (form->regField & 7) != 4)
        return jump;
    if (!form->rm.memory) {
        const auto& fact = registers_[static_cast<std::size_t>(form->rm.reg)];
        if (fact.kind == Kind::Address) {
            jump.kind = IndirectJump::Kind::Address;
            jump.address = fact.value;
        } else if (fact.kind == Kind::Sum || (fact.kind == Kind::Entry && fact.table.entrySize == 8)) {
            jump.kind = IndirectJump::Kind::Table;
            jump.table = fact.table;
        }
        return jump;
    }
    const auto& m = form->rm;
    if (m.ripRelative || m.index < 0 || m.scale != 8)
        return jump;
    const auto& index = registers_[static_cast<std::size_t>(m.index)];
    if (index.kind != Kind::Bounded || index.value >= maxTableEntries)
        return jump;
    std::uint64_t base = 0;
    if (m.base >= 0) {
        const auto& b = registers_[static_cast<std::size_t>(m.base)];
        if (b.kind != Kind::Address)
            return jump;
        base = b.value;
    }
    jump.kind = IndirectJump::Kind::Table;
    jump.table = {static_cast<std::uintptr_t>(base + static_cast<std::uint64_t>(m.disp)),
                  static_cast<std::size_t>(index.value + 1),
                  8,
                  false,
                  false,
                  0};
    return jump;
}

} // namespace brindle::hook
