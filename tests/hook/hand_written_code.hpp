// Small functions of hand-assembled machine code, each computing an int from its int argument, each
// in a form that moving its first instructions must keep working. Each has a System V form (the
// argument in edi) and a Windows x64 form (in ecx) of the same shape and length.
#pragma once

#include "tests/hook/native.hpp"

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace hooktest {

struct HandCase {
    const char* name;
    std::vector<std::uint8_t> code;
};

inline void PrintTo(const HandCase& c, std::ostream* out) {
    *out << c.name;
}

// A switch as compilers emit it: cmp edi, 3; ja default; lea rax, [rip+table]; movsxd rdx,
// [rax+rdi*4]; add rdx, rax; jmp rdx; then the cases, and at 48 the table of offsets from itself to
// them. `entries` are offsets in the code. The Windows form reads ecx and rcx instead.
inline std::vector<std::uint8_t> relativeSwitch(const std::int32_t (&entries)[4],
                                                CallingConvention form = CallingConvention::SystemV) {
    std::vector<std::uint8_t> c = {
        0x83, 0xFF, 0x03, 0x77, 30,   0x48, 0x8D, 0x05, 36, 0, 0, 0, 0x48, 0x63,
        0x14, 0xB8, 0x48, 0x01, 0xC2, 0xFF, 0xE2, 0xB8, 10, 0, 0, 0, 0xC3, // 21: mov eax, 10; ret
        0x8D, 0x47, 20,   0xC3,                                            // 27: lea eax, [rdi+20]; ret
        0x8D, 0x04, 0x3F, 0xC3,                                            // 31: lea eax, [rdi*2]; ret
        0xB8, 7,    0,    0,    0,    0xC3};                               // 35: mov eax, 7; ret
    if (form == CallingConvention::Windows) {
        c[1] = 0xF9;  // cmp ecx, 3
        c[15] = 0x88; // movsxd rdx, [rax+rcx*4]
        c[28] = 0x41; // lea eax, [rcx+20]
        c[33] = 0x09; // lea eax, [rcx*2]
    }
    c.resize(48, 0xCC);
    for (const auto entry : entries)
        for (int i = 0; i < 4; ++i)
            c.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(entry - 48) >> (8 * i)));
    return c;
}

inline const HandCase systemVCases[] = {
    {"jump_table", relativeSwitch({21, 27, 31, 35})},
    // The same switch with entries relative to a base the code loads, here its own start (as Windows
    // code does with its module's base): cmp edi, 3; ja default; movsxd rax, edi; lea rdx, [rip-15];
    // mov ecx, [rdx+rax*4+48]; add rcx, rdx; jmp rcx; the cases; at 48 the table.
    {"base_relative_jump_table",
     [] {
         std::vector<std::uint8_t> c = {
             0x83, 0xFF, 0x03, 0x77, 36,   0x48, 0x63, 0xC7, 0x48, 0x8D, 0x15, 0xF1, 0xFF, 0xFF, 0xFF, 0x8B,
             0x8C, 0x82, 0x30, 0,    0,    0,    0x48, 0x03, 0xCA, 0xFF, 0xE1, 0xB8, 10,   0,    0,    0,
             0xC3, 0x8D, 0x47, 20,   0xC3, 0x8D, 0x04, 0x3F, 0xC3, 0xB8, 7,    0,    0,    0,    0xC3};
         c.resize(48, 0xCC);
         for (const std::uint8_t entry : {27, 33, 37, 41})
             c.insert(c.end(), {entry, 0, 0, 0});
         return c;
     }()},
    // mov eax, [rip+58] (the int at 64); add eax, edi; ret
    {"rip_relative",
     [] {
         std::vector<std::uint8_t> c = {0x8B, 0x05, 58, 0, 0, 0, 0x01, 0xF8, 0xC3};
         c.resize(64, 0xCC);
         c.insert(c.end(), {0xE8, 0x03, 0, 0});
         return c;
     }()},
    // test edi, edi; je +6; lea eax, [rdi+1]; ret; int3 int3; mov eax, 7; ret
    {"jcc_rel8", {0x85, 0xFF, 0x74, 0x06, 0x8D, 0x47, 0x01, 0xC3, 0xCC, 0xCC, 0xB8, 7, 0, 0, 0, 0xC3}},
    // xor eax, eax; jmp +3 over padding; lea eax, [rdi+2]; ret
    {"jmp_rel8_then_padding", {0x31, 0xC0, 0xEB, 0x03, 0xCC, 0xCC, 0xCC, 0x8D, 0x47, 0x02, 0xC3}},
    // mov ecx, edi; jrcxz +4; lea eax, [rdi+3]; ret; mov eax, 9; ret
    {"jrcxz", {0x89, 0xF9, 0xE3, 0x04, 0x8D, 0x47, 0x03, 0xC3, 0xB8, 9, 0, 0, 0, 0xC3}},
    // mov ecx, edi; loop +4; lea eax, [rdi+4]; ret; mov eax, 100; ret
    {"loop", {0x89, 0xF9, 0xE2, 0x04, 0x8D, 0x47, 0x04, 0xC3, 0xB8, 100, 0, 0, 0, 0xC3}},
    // mov ecx, edi; addr32 jecxz +4; lea eax, [rdi+5]; ret; mov eax, 12; ret
    {"jecxz", {0x89, 0xF9, 0x67, 0xE3, 0x04, 0x8D, 0x47, 0x05, 0xC3, 0xB8, 12, 0, 0, 0, 0xC3}},
    // call +27 (lea eax, [rdi+5]; ret at 32); add eax, 1; ret
    {"call_rel32",
     [] {
         std::vector<std::uint8_t> c = {0xE8, 27, 0, 0, 0, 0x83, 0xC0, 0x01, 0xC3};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0x8D, 0x47, 0x05, 0xC3});
         return c;
     }()},
    // test edi, edi; je rel32 to 32 (mov eax, 11; ret); lea eax, [rdi+7]; ret
    {"jcc_rel32",
     [] {
         std::vector<std::uint8_t> c = {0x85, 0xFF, 0x0F, 0x84, 24, 0, 0, 0, 0x8D, 0x47, 0x07, 0xC3};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0xB8, 11, 0, 0, 0, 0xC3});
         return c;
     }()},
    // jmp rel32 to 32 (lea eax, [rdi*2]; ret)
    {"jmp_rel32",
     [] {
         std::vector<std::uint8_t> c = {0xE9, 27, 0, 0, 0};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0x8D, 0x04, 0x3F, 0xC3});
         return c;
     }()},
};

// The same functions, case for case, taking the argument in ecx. Where the System V form copies edi
// to ecx, this one keeps the instruction as mov ecx, ecx; the base-relative switch loads its table
// entry into eax, not the argument's ecx.
inline const HandCase windowsCases[] = {
    {"jump_table", relativeSwitch({21, 27, 31, 35}, CallingConvention::Windows)},
    // cmp ecx, 3; ja default; movsxd rax, ecx; lea rdx, [rip-15]; mov eax, [rdx+rax*4+48];
    // add rax, rdx; jmp rax; the cases; at 48 the table.
    {"base_relative_jump_table",
     [] {
         std::vector<std::uint8_t> c = {
             0x83, 0xF9, 0x03, 0x77, 36,   0x48, 0x63, 0xC1, 0x48, 0x8D, 0x15, 0xF1, 0xFF, 0xFF, 0xFF, 0x8B,
             0x84, 0x82, 0x30, 0,    0,    0,    0x48, 0x03, 0xC2, 0xFF, 0xE0, 0xB8, 10,   0,    0,    0,
             0xC3, 0x8D, 0x41, 20,   0xC3, 0x8D, 0x04, 0x09, 0xC3, 0xB8, 7,    0,    0,    0,    0xC3};
         c.resize(48, 0xCC);
         for (const std::uint8_t entry : {27, 33, 37, 41})
             c.insert(c.end(), {entry, 0, 0, 0});
         return c;
     }()},
    // mov eax, [rip+58] (the int at 64); add eax, ecx; ret
    {"rip_relative",
     [] {
         std::vector<std::uint8_t> c = {0x8B, 0x05, 58, 0, 0, 0, 0x01, 0xC8, 0xC3};
         c.resize(64, 0xCC);
         c.insert(c.end(), {0xE8, 0x03, 0, 0});
         return c;
     }()},
    // test ecx, ecx; je +6; lea eax, [rcx+1]; ret; int3 int3; mov eax, 7; ret
    {"jcc_rel8", {0x85, 0xC9, 0x74, 0x06, 0x8D, 0x41, 0x01, 0xC3, 0xCC, 0xCC, 0xB8, 7, 0, 0, 0, 0xC3}},
    // xor eax, eax; jmp +3 over padding; lea eax, [rcx+2]; ret
    {"jmp_rel8_then_padding", {0x31, 0xC0, 0xEB, 0x03, 0xCC, 0xCC, 0xCC, 0x8D, 0x41, 0x02, 0xC3}},
    // mov ecx, ecx (clears rcx's upper half); jrcxz +4; lea eax, [rcx+3]; ret; mov eax, 9; ret
    {"jrcxz", {0x89, 0xC9, 0xE3, 0x04, 0x8D, 0x41, 0x03, 0xC3, 0xB8, 9, 0, 0, 0, 0xC3}},
    // mov ecx, ecx; loop +4; lea eax, [rcx+4]; ret; mov eax, 100; ret
    {"loop", {0x89, 0xC9, 0xE2, 0x04, 0x8D, 0x41, 0x04, 0xC3, 0xB8, 100, 0, 0, 0, 0xC3}},
    // mov ecx, ecx; addr32 jecxz +4; lea eax, [rcx+5]; ret; mov eax, 12; ret
    {"jecxz", {0x89, 0xC9, 0x67, 0xE3, 0x04, 0x8D, 0x41, 0x05, 0xC3, 0xB8, 12, 0, 0, 0, 0xC3}},
    // call +27 (lea eax, [rcx+5]; ret at 32); add eax, 1; ret
    {"call_rel32",
     [] {
         std::vector<std::uint8_t> c = {0xE8, 27, 0, 0, 0, 0x83, 0xC0, 0x01, 0xC3};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0x8D, 0x41, 0x05, 0xC3});
         return c;
     }()},
    // test ecx, ecx; je rel32 to 32 (mov eax, 11; ret); lea eax, [rcx+7]; ret
    {"jcc_rel32",
     [] {
         std::vector<std::uint8_t> c = {0x85, 0xC9, 0x0F, 0x84, 24, 0, 0, 0, 0x8D, 0x41, 0x07, 0xC3};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0xB8, 11, 0, 0, 0, 0xC3});
         return c;
     }()},
    // jmp rel32 to 32 (lea eax, [rcx*2]; ret)
    {"jmp_rel32",
     [] {
         std::vector<std::uint8_t> c = {0xE9, 27, 0, 0, 0};
         c.resize(32, 0xCC);
         c.insert(c.end(), {0x8D, 0x04, 0x09, 0xC3});
         return c;
     }()},
};

inline constexpr std::size_t handCaseCount = std::size(systemVCases);
static_assert(std::size(windowsCases) == handCaseCount);

// The cases in the form this build calls.
inline std::span<const HandCase> handCases() {
    return nativeForm(std::span<const HandCase>(systemVCases), std::span<const HandCase>(windowsCases));
}

} // namespace hooktest
