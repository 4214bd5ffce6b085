#include "platform/hook/relocate.hpp"

#include "platform/hook/decoder.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace brindle::hook {
namespace {

// How far past the copied bytes we look for branches back into them; a function whose flow goes on
// further is refused.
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

// The register that `jmp r64` jumps through, or -1.
int jumpRegister(const std::uint8_t* at, std::size_t length) {
    if (length == 2 && at[0] == 0xFF && (at[1] & 0xF8) == 0xE0)
        return at[1] & 7;
    if (length == 3 && at[0] == 0x41 && at[1] == 0xFF && (at[2] & 0xF8) == 0xE0)
        return 8 + (at[2] & 7);
    return -1;
}

Relocation refuse(Relocation result, const std::uint8_t* at) {
    result.status = MH_ERROR_UNSUPPORTED_FUNCTION;
    result.failedAt = at;
    result.code.clear();
    return result;
}

} // namespace

Relocation relocate(const std::uint8_t* target, std::size_t readable, std::uintptr_t trampoline) {
    Relocation result;
    Emitter out(result.code, trampoline);
    const auto start = reinterpret_cast<std::uintptr_t>(target);
    auto insidePatch = [&](std::uintptr_t address, std::size_t end) {
        return address > start && address < start + end;
    };

    std::size_t pos = 0;
    bool flowEnded = false;
    std::uintptr_t furthestForward = 0;
    std::vector<Instruction> copied;
    // The instruction before the one at hand: `mov rax, imm64; jmp rax` goes to a known place.
    const std::uint8_t* previous = nullptr;
    std::size_t previousLength = 0;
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
        if (instruction->branch != BranchKind::None && instruction->branchTarget > start + pos)
            furthestForward = std::max(furthestForward, instruction->branchTarget);
        copied.push_back(*instruction);
        previous = at;
        previousLength = length;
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

    // Later code of the function must not branch into the patched bytes either. The scan follows the
    // code until control cannot go on past the furthest forward branch seen, and refuses wherever it
    // cannot tell where control goes: an instruction it cannot decode, the end of the window or of
    // the readable bytes, a jump through a register or a table.
    if (!flowEnded || furthestForward > start + pos) {
        const std::size_t end = std::min(readable, pos + scanWindow);
        std::size_t scan = pos;
        for (;;) {
            if (scan >= end)
                return refuse(std::move(result), target + scan);
            const auto instruction = decode(target + scan, end - scan);
            if (!instruction)
                return refuse(std::move(result), target + scan);
            if (instruction->indirectJump && !instruction->ripRelative) {
                const int reg = jumpRegister(target + scan, instruction->length);
                if (reg < 0 || previous == nullptr || constantLoaded(previous, previousLength) != reg)
                    return refuse(std::move(result), target + scan);
                std::uint64_t destination;
                std::memcpy(&destination, previous + 2, 8);
                if (insidePatch(destination, result.copiedLength))
                    return refuse(std::move(result), target + scan);
            }
            previous = target + scan;
            previousLength = instruction->length;
            if (instruction->branch != BranchKind::None) {
                if (insidePatch(instruction->branchTarget, result.copiedLength))
                    return refuse(std::move(result), target + scan);
                furthestForward = std::max(furthestForward, instruction->branchTarget);
            }
            scan += instruction->length;
            // Code right after this one is still reached when a branch lands there.
            if (instruction->endsFlow && start + scan > furthestForward)
                break;
        }
    }

    if (!flowEnded)
        out.jump(start + pos);
    if (result.code.size() > maxRelocatedLength)
        return refuse(std::move(result), target);
    return result;
}

} // namespace brindle::hook
