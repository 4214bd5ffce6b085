#include "platform/hook/relocate.hpp"

#include "platform/hook/decoder.hpp"
#include "platform/hook/jump_table.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace brindle::hook {
namespace {

// How far from the target we look for branches back into it; code further on belongs to other
// functions, and a function whose flow runs on past it is refused.
constexpr std::size_t scanWindow = 0x10000;

bool fitsRel32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

class Emitter {
  public:
    Emitter(std::vector<std::uint8_t>& code, std::uintptr_t base) : code_(code), base_(base) {}

    std::uintptr_t here() const { return base_ + code_.size(); }
    void bytes(std::initializer_list<std::uint8_t> list) { code_.insert(code_.end(), list); }
    void raw(const std::uint8_t* data, std::size_t size) { code_.insert(code_.end(), data, data + size); }
    void u32(std::int32_t value) { append(&value, 4); }
    void u64(std::uint64_t value) { append(&value, 8); }

    // Displacement from the end of an instruction of `length` bytes starting here, if it fits.
    bool rel32From(std::size_t length, std::uintptr_t destination, std::int32_t& out) const {
        const auto delta = static_cast<std::int64_t>(destination - (here() + length));
        if (!fitsRel32(delta))
            return false;
        out = static_cast<std::int32_t>(delta);
        return true;
    }

    void jump(std::uintptr_t destination) {
        std::int32_t rel;
        if (rel32From(5, destination, rel)) {
            bytes({0xE9});
            u32(rel);
        } else {
            absoluteJump(destination);
        }
    }
    void absoluteJump(std::uintptr_t destination) { // jmp [rip+0]; dq destination
        bytes({0xFF, 0x25, 0, 0, 0, 0});
        u64(destination);
    }
    void call(std::uintptr_t destination) {
        std::int32_t rel;
        if (rel32From(5, destination, rel)) {
            bytes({0xE8});
            u32(rel);
        } else { // call [rip+2]; jmp over the address; dq destination
            bytes({0xFF, 0x15, 2, 0, 0, 0, 0xEB, 8});
            u64(destination);
        }
    }
    void conditionalJump(std::uint8_t condition, std::uintptr_t destination) {
        std::int32_t rel;
        if (rel32From(6, destination, rel)) {
            bytes({0x0F, static_cast<std::uint8_t>(0x80 | condition)});
            u32(rel);
        } else { // the inverse condition skips an absolute jump
            bytes({static_cast<std::uint8_t>(0x70 | (condition ^ 1)), 14});
            absoluteJump(destination);
        }
    }

  private:
    void append(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        code_.insert(code_.end(), p, p + size);
    }
    std::vector<std::uint8_t>& code_;
    std::uintptr_t base_;
};

bool isPadding(std::uint8_t byte) {
    return byte == 0xCC || byte == 0x90;
}

// The register that `mov r64, imm64` loads, or -1.
int constantLoaded(const std::uint8_t* at, std::size_t length) {
    if (length != 10 || (at[0] & 0xFE) != 0x48 || at[1] < 0xB8 || at[1] > 0xBF)
        return -1;
    return (at[1] & 7) | ((at[0] & 1) << 3);
}

Relocation refuse(Relocation result, const std::uint8_t* at) {
    result.status = MH_ERROR_UNSUPPORTED_FUNCTION;
    result.failedAt = at;
    result.code.clear();
    return result;
}

} // namespace

Relocation relocate(const std::uint8_t* target, std::size_t readable, std::uintptr_t trampoline,
                    const ReadableBytes& readableAt) {
    Relocation result;
    Emitter out(result.code, trampoline);
    const auto start = reinterpret_cast<std::uintptr_t>(target);
    auto insidePatch = [&](std::uintptr_t address, std::size_t end) {
        return address > start && address < start + end;
    };
    const std::size_t window = std::min(readable, scanWindow);
    auto inWindow = [&](std::uintptr_t address) { return address >= start && address - start < window; };

    // Code still to be followed, each with the bound known on the way there, queued once each.
    struct Path {
        std::uintptr_t address;
        RegisterFacts::Bound bound;
    };
    std::vector<Path> paths;
    std::vector<bool> queued(window), seen(window);
    auto follow = [&](std::uintptr_t address, RegisterFacts::Bound bound = {}) {
        if (inWindow(address) && !queued[address - start]) {
            queued[address - start] = true;
            paths.push_back({address, bound});
        }
    };
    RegisterFacts facts;
    // Evidence gathered on the way: an address of the function's first bytes taken as data, and the
    // first jump through a register or memory whose destinations are not known.
    std::vector<std::pair<const std::uint8_t*, std::uintptr_t>> ownAddresses;
    const std::uint8_t* unresolved = nullptr;
    auto noteAddress = [&](const std::uint8_t* at, const Instruction& instruction) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        std::uintptr_t taken = 0;
        if (instruction.ripRelative) {
            std::int32_t disp;
            std::memcpy(&disp, at + instruction.dispOffset, 4);
            taken = address + instruction.length + static_cast<std::uintptr_t>(std::int64_t{disp});
        } else if (constantLoaded(at, instruction.length) >= 0) {
            std::uint64_t value;
            std::memcpy(&value, at + 2, 8);
            taken = static_cast<std::uintptr_t>(value);
        }
        if (taken >= start && taken - start <= maxRelocatedLength)
            ownAddresses.emplace_back(at, taken);
    };
    // Follows a jump through a register or memory; false when it may land inside `patched` bytes.
    auto followIndirect = [&](const std::uint8_t* at, const Instruction& instruction,
                              const RegisterFacts& known, std::size_t patched) {
        const auto jump = known.resolve(at, instruction, reinterpret_cast<std::uintptr_t>(at));
        std::vector<std::uintptr_t> destinations;
        if (jump.kind == IndirectJump::Kind::Address) {
            destinations.push_back(jump.address);
        } else if (jump.kind == IndirectJump::Kind::Table) {
            const auto& table = jump.table;
            const auto bytes = table.count * table.entrySize;
            const bool inCode = table.address >= start && table.address - start <= readable &&
                                bytes <= readable - (table.address - start);
            const bool inData = !inCode && readableAt && table.address <= UINTPTR_MAX - bytes &&
                                readableAt(table.address) >= bytes;
            if (!inCode && !inData) {
                unresolved = unresolved ? unresolved : at;
                return true;
            }
            const auto* entries = reinterpret_cast<const std::uint8_t*>(table.address);
            for (std::size_t i = 0; i < table.count; ++i) {
                std::uint64_t entry = 0;
                if (table.entrySize == 8) {
                    std::memcpy(&entry, entries + 8 * i, 8);
                } else if (table.signedEntries) {
                    std::int32_t value;
                    std::memcpy(&value, entries + 4 * i, 4);
                    entry = static_cast<std::uint64_t>(std::int64_t{value});
                } else {
                    std::uint32_t value;
                    std::memcpy(&value, entries + 4 * i, 4);
                    entry = value;
                }
                destinations.push_back(
                    static_cast<std::uintptr_t>(table.relative ? table.base + entry : entry));
            }
        } else if (!instruction.ripRelative) {
            // A jump through a pointer slot (jmp [rip+x]) leaves the function; any other is unknown.
            unresolved = unresolved ? unresolved : at;
        }
        for (const auto destination : destinations) {
            if (insidePatch(destination, patched))
                return false;
            follow(destination);
        }
        return true;
    };

    std::size_t pos = 0;
    bool flowEnded = false;
    std::vector<Instruction> copied;
    while (pos < patchLength) {
        const std::uint8_t* at = target + pos;
        const auto instruction = decode(at, readable - pos);
        if (!instruction)
            return refuse(std::move(result), at);
        if (pos > 0)
            result.boundaries.emplace_back(pos, result.code.size());
        const auto length = instruction->length;

        switch (instruction->branch) {
        case BranchKind::None:
            if (instruction->ripRelative) {
                std::int32_t disp;
                std::memcpy(&disp, at + instruction->dispOffset, 4);
                const auto operand = start + pos + length + static_cast<std::uintptr_t>(std::int64_t{disp});
                std::int32_t moved;
                if (!out.rel32From(length, operand, moved))
                    return refuse(std::move(result), at);
                const auto offset = result.code.size();
                out.raw(at, length);
                std::memcpy(result.code.data() + offset + instruction->dispOffset, &moved, 4);
            } else {
                out.raw(at, length);
            }
            break;
        case BranchKind::Jmp:
            out.jump(instruction->branchTarget);
            break;
        case BranchKind::Call:
            out.call(instruction->branchTarget);
            break;
        case BranchKind::Jcc:
            out.conditionalJump(instruction->condition, instruction->branchTarget);
            break;
        case BranchKind::Loop: // loop/jrcxz +2 reaches an absolute jump that a short jmp skips otherwise
            out.raw(at, instruction->relOffset);
            out.bytes({2, 0xEB, 14});
            out.absoluteJump(instruction->branchTarget);
            break;
        case BranchKind::Xbegin:
            return refuse(std::move(result), at);
        }
        noteAddress(at, *instruction);
        if (instruction->branch == BranchKind::Jcc)
            follow(instruction->branchTarget, facts.takenBound(*instruction));
        else if (instruction->branch == BranchKind::Jmp || instruction->branch == BranchKind::Loop)
            follow(instruction->branchTarget);
        else if (instruction->indirectJump &&
                 !followIndirect(at, *instruction, facts, std::max(pos + length, patchLength)))
            return refuse(std::move(result), at);
        facts.step(at, *instruction, start + pos);
        copied.push_back(*instruction);
        pos += length;
        if (instruction->endsFlow) {
            flowEnded = true;
            if (pos < patchLength) {
                // Too short, unless only padding follows up to the patch's end.
                if (patchLength > readable || !std::all_of(target + pos, target + patchLength, isPadding))
                    return refuse(std::move(result), at);
            }
            break;
        }
    }
    result.copiedLength = std::max(pos, patchLength);

    // A branch among the copied instructions into their own middle cannot be kept.
    {
        std::size_t offset = 0;
        for (const auto& instruction : copied) {
            if (instruction.branch != BranchKind::None &&
                insidePatch(instruction.branchTarget, result.copiedLength))
                return refuse(std::move(result), target + offset);
            offset += instruction.length;
        }
    }

    // Later code of the function must not branch into the patched bytes either. The scan follows every
    // path from the copied instructions within the window and refuses where a branch lands, or a
    // known jump table sends control, inside the patched bytes, and where it cannot tell what comes
    // next: an instruction it cannot decode, the end of the window or of the readable bytes. A path
    // ends at a return, at padding and at a jump out of the window or back before the function.
    // A jump through a register or memory with no known destinations ends its path too: compiled
    // code reaches its own labels that way only through tables, and those are read. It is refused
    // only when the function also takes an address up to the patched bytes' end as data, since that
    // address plus an offset may be where it goes.
    std::size_t offset = pos;
    bool walking = !flowEnded; // on from the copied instructions, with what they left in the registers
    while (walking || !paths.empty()) {
        if (!walking) {
            offset = paths.back().address - start;
            facts = RegisterFacts::holding(paths.back().bound);
            paths.pop_back();
        }
        walking = false;
        for (;;) {
            if (offset >= window)
                return refuse(std::move(result), target + offset);
            if (seen[offset])
                break;
            seen[offset] = true;
            const auto* at = target + offset;
            const auto instruction = decode(at, readable - offset);
            if (!instruction)
                return refuse(std::move(result), at);
            noteAddress(at, *instruction);
            const auto branch = instruction->branch;
            if (branch != BranchKind::None) {
                const auto destination = instruction->branchTarget;
                if (insidePatch(destination, result.copiedLength))
                    return refuse(std::move(result), at);
                if (branch == BranchKind::Jmp) {
                    if (!inWindow(destination))
                        break;
                    offset = destination - start;
                    continue;
                }
                if (branch == BranchKind::Jcc)
                    follow(destination, facts.takenBound(*instruction));
                else if (branch != BranchKind::Call)
                    follow(destination);
            } else if (instruction->indirectJump) {
                if (!followIndirect(at, *instruction, facts, result.copiedLength))
                    return refuse(std::move(result), at);
                break;
            }
            facts.step(at, *instruction, start + offset);
            if (instruction->endsFlow)
                break;
            offset += instruction->length;
        }
    }
    for (const auto& [at, address] : ownAddresses) {
        if (insidePatch(address, result.copiedLength))
            return refuse(std::move(result), at);
        if (unresolved && address >= start && address <= start + result.copiedLength)
            return refuse(std::move(result), unresolved);
    }

    if (!flowEnded)
        out.jump(start + pos);
    if (result.code.size() > maxRelocatedLength)
        return refuse(std::move(result), target);
    return result;
}

} // namespace brindle::hook
