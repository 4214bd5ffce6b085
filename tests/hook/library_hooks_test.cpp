// Every function of the system's maths library hooked at once: nearly all must be taken, and each
// taken one must give, through its detour, exactly what it gave before, register for register.
#include "platform/hook/decoder.hpp"
#include "platform/hook/hook_engine.hpp"
#include "platform/hook/relocate.hpp"
#include "platform/os/memory.hpp"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// What a call takes and leaves: argument registers, stack arguments, then the result registers and
// the floating-point state after the call. The offsets are those the caller below uses.
struct alignas(16) CallState {
    std::uint64_t gpr[6];             // 0: rdi rsi rdx rcx r8 r9
    std::uint8_t xmm[8][16];          // 48
    std::uint64_t stack[8];           // 176: what lies above the return address
    std::uint64_t rax, rdx;           // 240
    std::uint8_t xmmOut[2][16];       // 256: xmm0, xmm1
    alignas(16) std::uint8_t fx[512]; // 288: fxsave image
};
static_assert(offsetof(CallState, stack) == 176 && offsetof(CallState, rax) == 240 &&
              offsetof(CallState, xmmOut) == 256 && offsetof(CallState, fx) == 288);

} // namespace

// Calls fn with every argument register and the stack set from the state, from a clean x87 and SSE
// state, and records what the call leaves behind.
extern "C" void libraryHooksCall(void* fn, CallState* state);
asm(R"(
    .text
    .p2align 4
    .type libraryHooksCall, @function
libraryHooksCall:
    push %rbp
    mov %rsp, %rbp
    push %rbx
    push %r12
    sub $80, %rsp
    mov %rsi, %rbx
    mov %rdi, %r12
    xor %ecx, %ecx
1:  mov 176(%rbx,%rcx,8), %rax
    mov %rax, (%rsp,%rcx,8)
    inc %ecx
    cmp $8, %ecx
    jne 1b
    fninit
    movl $0x1f80, 64(%rsp)
    ldmxcsr 64(%rsp)
    movdqu 48(%rbx), %xmm0
    movdqu 64(%rbx), %xmm1
    movdqu 80(%rbx), %xmm2
    movdqu 96(%rbx), %xmm3
    movdqu 112(%rbx), %xmm4
    movdqu 128(%rbx), %xmm5
    movdqu 144(%rbx), %xmm6
    movdqu 160(%rbx), %xmm7
    mov 0(%rbx), %rdi
    mov 8(%rbx), %rsi
    mov 16(%rbx), %rdx
    mov 24(%rbx), %rcx
    mov 32(%rbx), %r8
    mov 40(%rbx), %r9
    xor %eax, %eax
    call *%r12
    mov %rax, 240(%rbx)
    mov %rdx, 248(%rbx)
    movdqu %xmm0, 256(%rbx)
    movdqu %xmm1, 272(%rbx)
    fxsave 288(%rbx)
    fninit
    movl $0x1f80, 64(%rsp)
    ldmxcsr 64(%rsp)
    add $80, %rsp
    pop %r12
    pop %rbx
    pop %rbp
    ret
    .size libraryHooksCall, .-libraryHooksCall
)");

namespace {

constexpr std::size_t bufferSize = 256;

// The memory that pointer arguments point at, mapped low enough that a pointer read as an int is a
// small number (functions taking an int count, such as jn, then finish quickly).
std::uint8_t* argumentMemory() {
    static std::uint8_t* memory = [] {
        // At a multiple of 4 GiB; a sanitizer's shadow takes some of them.
        for (std::uintptr_t high = 1; high < 0x7000; high += 0x100) {
            void* at = mmap(reinterpret_cast<void*>(high << 32), 4096, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (at == reinterpret_cast<void*>(high << 32))
                return static_cast<std::uint8_t*>(at);
            if (at != MAP_FAILED)
                munmap(at, 4096);
        }
        return static_cast<std::uint8_t*>(MAP_FAILED);
    }();
    return memory;
}

// Everything a call leaves that the comparison looks at.
struct Outcome {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Outcome&) const = default;
};

template <typename T> void put(std::uint8_t* to, T value) {
    std::memcpy(to, &value, sizeof value);
}

// One call with the inputs of set `which`: 0 puts doubles in the vector registers, 1 floats.
Outcome callOnce(void* fn, int which) {
    auto* memory = argumentMemory();
    std::memset(memory, 0, 6 * bufferSize + 16);
    std::memcpy(memory + 16, "1", 2); // a valid payload string for nan() and its kin
    CallState state{};
    for (int i = 0; i < 6; ++i)
        state.gpr[i] = reinterpret_cast<std::uintptr_t>(memory + 16 + i * bufferSize);
    const double doubles[8] = {0.7, 1.3, 2.5, -0.4, 3.0, 0.1, 7.0, 0.9};
    for (int i = 0; i < 8; ++i) {
        if (which == 0)
            put(state.xmm[i], doubles[i]);
        else
            put(state.xmm[i], static_cast<float>(doubles[i]));
    }
    // Two long doubles, then small integers.
    put(reinterpret_cast<std::uint8_t*>(state.stack), 0.7L);
    put(reinterpret_cast<std::uint8_t*>(state.stack + 2), 1.3L);
    for (int i = 4; i < 8; ++i)
        state.stack[i] = static_cast<std::uint64_t>(i);

    errno = 0;
    libraryHooksCall(fn, &state);
    const int error = errno;

    Outcome out;
    auto add = [&](const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.bytes.insert(out.bytes.end(), p, p + size);
    };
    add(&state.rax, 8); // rdx holds no result of the library's, only what the stack held before
    add(state.xmmOut, sizeof state.xmmOut);
    add(state.fx, 6);      // control, status and tag words
    add(state.fx + 24, 4); // MXCSR: the exceptions raised
    // The x87 registers in use: fninit empties them but leaves their old contents in place.
    const int top = (state.fx[3] >> 3) & 7;
    for (int i = 0; i < 8; ++i)
        if (state.fx[4] & (1 << ((top + i) & 7)))
            add(state.fx + 32 + 16 * i, 10);
    add(&error, sizeof error);
    add(memory, 6 * bufferSize + 16);
    return out;
}

// Calls that change the process's floating-point environment or exception handling for good.
bool leftUncalled(const std::string& name) {
    return name.rfind("fe", 0) == 0 || name.rfind("__fe", 0) == 0;
}

struct LibraryFunction {
    std::string name;
    void* address;
    std::size_t size; // from the symbol table; 0 where the symbol names a resolver instead
};

// The functions the library exports, one name per address.
std::vector<LibraryFunction> exportedFunctions(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    std::ifstream file(map->l_name, std::ios::binary);
    const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(Elf64_Ehdr))
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), image.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    std::vector<LibraryFunction> functions;
    std::set<void*> seen;
    for (const auto& section : sections) {
        if (section.sh_type != SHT_DYNSYM)
            continue;
        const char* names = image.data() + sections[section.sh_link].sh_offset;
        for (std::size_t i = 1; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + section.sh_offset + i * sizeof symbol, sizeof symbol);
            const auto type = ELF64_ST_TYPE(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC))
                continue;
            const std::string name = names + symbol.st_name;
            void* address = dlsym(handle, name.c_str());
            const bool own =
                type == STT_FUNC && address == reinterpret_cast<void*>(map->l_addr + symbol.st_value);
            if (address != nullptr && seen.insert(address).second)
                functions.push_back({name, address, own ? symbol.st_size : 0});
        }
    }
    return functions;
}

// Detour i adds one to its counter and goes on through its trampoline, leaving every register as
// it was: lock inc qword [rip+counter]; jmp [rip+slot].
class Detours {
  public:
    explicit Detours(std::size_t count) : count_(count) {
        codeSize_ = (count * 16 + 4095) & ~std::size_t{4095};
        dataSize_ = (count * 16 + 4095) & ~std::size_t{4095};
        base_ = static_cast<std::uint8_t*>(
            mmap(nullptr, codeSize_ + dataSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t* code = base_ + i * 16;
            const auto counter = reinterpret_cast<std::intptr_t>(this->counter(i));
            const auto slot = reinterpret_cast<std::intptr_t>(original(i));
            const auto here = reinterpret_cast<std::intptr_t>(code);
            const std::uint8_t inc[] = {0xF0, 0x48, 0xFF, 0x05};
            std::memcpy(code, inc, 4);
            put(code + 4, static_cast<std::int32_t>(counter - (here + 8)));
            code[8] = 0xFF;
            code[9] = 0x25;
            put(code + 10, static_cast<std::int32_t>(slot - (here + 14)));
            code[14] = code[15] = 0xCC;
        }
        mprotect(base_, codeSize_, PROT_READ | PROT_EXEC);
    }
    void* detour(std::size_t i) const { return base_ + i * 16; }
    std::uint64_t* counter(std::size_t i) const {
        return reinterpret_cast<std::uint64_t*>(base_ + codeSize_ + i * 16);
    }
    void** original(std::size_t i) const { return reinterpret_cast<void**>(base_ + codeSize_ + i * 16 + 8); }

  private:
    std::size_t count_, codeSize_, dataSize_;
    std::uint8_t* base_;
};

TEST(LibraryHooks, EveryMathsFunctionAtOnce) {
    void* handle = dlopen("libm.so.6", RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    const auto functions = exportedFunctions(handle);
    ASSERT_GT(functions.size(), 100u);
    ASSERT_NE(argumentMemory(), MAP_FAILED);
    const auto status = MH_Initialize();
    ASSERT_TRUE(status == MH_OK || status == MH_ERROR_ALREADY_INITIALIZED);

    std::vector<std::vector<Outcome>> before;
    for (const auto& function : functions) {
        std::vector<Outcome> outcomes;
        if (!leftUncalled(function.name))
            for (int which = 0; which < 2; ++which)
                outcomes.push_back(callOnce(function.address, which));
        before.push_back(std::move(outcomes));
    }

    const Detours detours(functions.size());
    std::vector<bool> hooked(functions.size());
    std::size_t taken = 0;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const auto created = MH_CreateHookEx(1, functions[i].address, detours.detour(i), detours.original(i));
        if (created == MH_OK) {
            hooked[i] = true;
            ++taken;
        } else {
            const auto at = static_cast<const std::uint8_t*>(MH_LastFailureAddress()) -
                            static_cast<const std::uint8_t*>(functions[i].address);
            std::printf("refused %s (%s, at +%td)\n", functions[i].name.c_str(), MH_StatusToString(created),
                        at);
        }
    }
    ASSERT_EQ(MH_EnableHookEx(0, nullptr), MH_OK);

    std::size_t exact = 0;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        if (!hooked[i])
            continue;
        bool same = true;
        for (int which = 0; which < static_cast<int>(before[i].size()); ++which)
            same = same && callOnce(functions[i].address, which) == before[i][which];
        EXPECT_TRUE(same) << functions[i].name << " gives another result once hooked";
        // The library calls some of its functions itself, through the same detours.
        EXPECT_GE(*detours.counter(i), before[i].size()) << functions[i].name << "'s detour did not run";
        exact += same ? 1 : 0;
    }
    std::printf("hooked %zu of %zu functions (%.1f%%), %zu of them bit-exact\n", taken, functions.size(),
                100.0 * static_cast<double>(taken) / static_cast<double>(functions.size()), exact);
    EXPECT_GE(taken * 100, functions.size() * 97);
}

// The ranges of every function with unwind information, from the binary search table that the
// loaded library carries for its unwinder: (start, FDE) pairs, each FDE giving start and length.
// Only the usual encoding (4-byte offsets) is read; any other FDE is skipped.
std::vector<std::pair<std::uintptr_t, std::size_t>> unwoundFunctions(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    struct Search {
        std::uintptr_t base;
        const std::uint8_t* header = nullptr;
    } search{map->l_addr};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_addr != s->base)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_GNU_EH_FRAME)
                    s->header =
                        reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            return 1;
        },
        &search);
    const auto* header = search.header;
    // version 1; eh_frame pointer pc-relative sdata4; count udata4; table data-relative sdata4
    if (header == nullptr || header[0] != 1 || header[1] != 0x1B || header[2] != 0x03 || header[3] != 0x3B)
        return {};
    auto read32 = [](const std::uint8_t* at) {
        std::int32_t value;
        std::memcpy(&value, at, 4);
        return value;
    };
    const auto count = static_cast<std::uint32_t>(read32(header + 8));
    std::vector<std::pair<std::uintptr_t, std::size_t>> functions;
    const auto origin = reinterpret_cast<std::uintptr_t>(header);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto start = origin + static_cast<std::uintptr_t>(std::int64_t{read32(header + 12 + 8 * i)});
        const auto* fde = reinterpret_cast<const std::uint8_t*>(
            origin + static_cast<std::uintptr_t>(std::int64_t{read32(header + 16 + 8 * i)}));
        const auto* begin = fde + 8;
        if (reinterpret_cast<std::uintptr_t>(begin) +
                static_cast<std::uintptr_t>(std::int64_t{read32(begin)}) !=
            start)
            continue;
        functions.emplace_back(start, static_cast<std::uint32_t>(read32(begin + 4)));
    }
    return functions;
}

// What the scan must never miss: a direct branch, within a function's bytes as its unwind
// information gives them, into the bytes that its hook would replace. Checked over the libraries
// of compiled code that are on the machine (the compiler's own is large and varied), without
// running any of their code.
TEST(LibraryHooks, NoBranchIntoThePatchedBytesGoesUnseen) {
    // The regions met so far, since asking the system for each of a hundred thousand is slow.
    std::vector<brindle::os::MemoryRegion> regions;
    auto readableBytes = [&regions](std::uintptr_t address) -> std::size_t {
        for (const auto& region : regions)
            if (address >= region.begin && address < region.end)
                return region.readable ? region.end - address : 0;
        const auto region = brindle::os::queryRegion(reinterpret_cast<const void*>(address));
        if (!region)
            return 0;
        regions.push_back(*region);
        return region->readable ? region->end - address : 0;
    };
    int libraries = 0;
    bool compilerSeen = false; // one of the compiler's libraries is enough
    for (const char* library : {"libm.so.6", "libLLVM-15.so.1", "libLLVM-14.so.1"}) {
        const bool compiler = std::string(library).rfind("libLLVM", 0) == 0;
        if (compiler && compilerSeen)
            continue;
        void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr)
            continue;
        const auto functions = unwoundFunctions(handle);
        if (functions.empty())
            continue;
        ++libraries;
        compilerSeen = compilerSeen || compiler;
        std::size_t relocated = 0, withInnerBranch = 0;
        for (const auto& [at, size] : functions) {
            const auto* start = reinterpret_cast<const std::uint8_t*>(at);
            const auto readable = readableBytes(at);
            const auto relocation = brindle::hook::relocate(start, readable, at, readableBytes);
            const auto copied = std::max(relocation.copiedLength, brindle::hook::patchLength);
            bool inner = false;
            for (std::size_t offset = 0; offset < size && offset < readable;) {
                const auto instruction = brindle::hook::decode(start + offset, readable - offset);
                if (!instruction)
                    break;
                if (instruction->branch != brindle::hook::BranchKind::None &&
                    instruction->branchTarget > at && instruction->branchTarget < at + copied) {
                    inner = true;
                    EXPECT_NE(relocation.status, MH_OK)
                        << "the function at +"
                        << at - reinterpret_cast<std::uintptr_t>(functions.front().first) << " in " << library
                        << " branches at +" << offset << " to +" << instruction->branchTarget - at
                        << ", inside its first " << relocation.copiedLength << " bytes, yet is taken";
                }
                offset += instruction->length;
            }
            relocated += relocation.status == MH_OK ? 1 : 0;
            withInnerBranch += inner ? 1 : 0;
        }
        std::printf("%s: %zu of %zu functions can be hooked; %zu branch into their own first bytes\n",
                    library, relocated, functions.size(), withInnerBranch);
    }
    EXPECT_GT(libraries, 0);
}

} // namespace
