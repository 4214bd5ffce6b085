// Hooks on compiled functions and on machine code written here, chains of hooks, and refusals.
#include "platform/hook/hook_engine.hpp"

#include "tests/hook/compiled_targets.hpp"
#include "tests/hook/executable_code.hpp"
#include "tests/hook/hand_written_code.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

namespace {

using hooktest::asFunction;
using hooktest::IntFunction;
using hooktest::nativeForm;
using hooktest::placeCode;

// The engine's state belongs to the process, so whichever test comes first initialises it and the
// others find it done. Each test calls this itself and can therefore run alone.
void initialize() {
    const auto status = MH_Initialize();
    ASSERT_TRUE(status == MH_OK || status == MH_ERROR_ALREADY_INITIALIZED);
}

// Detour N: twice what the code below it gives, plus N.
template <int N> struct Doubling {
    // A detour is a plain function and cannot carry data, so the trampoline's address lives in a
    // static, one per N. Two live hooks with the same N would overwrite each other's pointer,
    // which is why the tests give each working hook its own number.
    static inline void* original = nullptr;
    static int detour(int x) { return asFunction(original)(x) * 2 + N; }
};

// Switches on just the hook of this id on this target, and only if creating it succeeded;
// otherwise the status of the creation is returned.
MH_STATUS hookAndEnable(std::uintptr_t id, void* target, void* detour, void** original) {
    const auto created = MH_CreateHookEx(id, target, detour, original);
    return created != MH_OK ? created : MH_EnableHookEx(id, target);
}

// A detour must see the target's own result through its trampoline for every input.
void expectDetoured(void* target, void* detour, void** original, int bias) {
    // The plain results are taken first, because after the enable the same call goes through the
    // detour. The target must give the same answer each time it gets the same input, so a function
    // with state needs a test of its own.
    const auto call = asFunction(target);
    std::vector<int> before;
    for (int x : {0, 1, 5, -3, 200})
        before.push_back(call(x));
    const auto status = hookAndEnable(1, target, detour, original);
    ASSERT_EQ(status, MH_OK) << MH_StatusToString(status) << " Stopped at " << MH_LastFailureAddress();
    std::size_t i = 0;
    // Must list the same inputs in the same order as above, since `i` pairs them with `before`.
    // For lea eax, [rdi+1] with bias 101 and input 5, the trampoline gives 6 and the hooked call 6
    // * 2 + 101 = 113.
    for (int x : {0, 1, 5, -3, 200}) {
        EXPECT_EQ(asFunction(*original)(x), before[i]) << "trampoline, input " << x;
        EXPECT_EQ(call(x), before[i] * 2 + bias) << "hooked call, input " << x;
        ++i;
    }
}

TEST(HookEngine, LifecycleAndStatuses) {
    // In this style the child starts the test binary anew instead of carrying on from a fork, so
    // an engine initialised by earlier tests is not inherited. The child exits with 0 only if all
    // its checks hold: calls before the initialisation are refused, a second initialisation is
    // reported as such, and a target on the stack is not executable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, so that the engine really is not initialised yet.
    EXPECT_EXIT(
        {
            int dummy = 0;
            const bool early = MH_CreateHookEx(1, reinterpret_cast<void*>(&hooktest::o0Sum),
                                               reinterpret_cast<void*>(&Doubling<0>::detour),
                                               &Doubling<0>::original) == MH_ERROR_NOT_INITIALIZED &&
                               MH_EnableHookEx(0, nullptr) == MH_ERROR_NOT_INITIALIZED;
            const bool first = MH_Initialize() == MH_OK;
            const bool second = MH_Initialize() == MH_ERROR_ALREADY_INITIALIZED;
            const bool data = MH_CreateHookEx(1, &dummy, reinterpret_cast<void*>(&Doubling<0>::detour),
                                              &Doubling<0>::original) == MH_ERROR_NOT_EXECUTABLE;
            std::exit(early && first && second && data ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    std::set<std::string> sentences;
    const MH_STATUS all[] = {MH_OK,
                             MH_ERROR_ALREADY_INITIALIZED,
                             MH_ERROR_NOT_INITIALIZED,
                             MH_ERROR_ALREADY_CREATED,
                             MH_ERROR_NOT_CREATED,
                             MH_ERROR_NOT_EXECUTABLE,
                             MH_ERROR_UNSUPPORTED_FUNCTION,
                             MH_ERROR_MEMORY_ALLOC,
                             MH_ERROR_MEMORY_PROTECT};
    for (auto status : all)
        sentences.insert(MH_StatusToString(status));
    // A set drops duplicates, so two statuses sharing one sentence would leave fewer than the nine
    // listed.
    EXPECT_EQ(sentences.size(), std::size(all));
}

TEST(HookEngine, CompiledFunctions) {
    // Nothing here switches a hook off again, so these targets stay detoured for the rest of the
    // process. Each takes a Doubling number that no other hook uses.
    initialize();
    expectDetoured(reinterpret_cast<void*>(&hooktest::o0Sum), reinterpret_cast<void*>(&Doubling<1>::detour),
                   &Doubling<1>::original, 1);
    expectDetoured(reinterpret_cast<void*>(&hooktest::o0AddBase),
                   reinterpret_cast<void*>(&Doubling<2>::detour), &Doubling<2>::original, 2);
    expectDetoured(reinterpret_cast<void*>(&hooktest::o2TimesThreePlusOne),
                   reinterpret_cast<void*>(&Doubling<3>::detour), &Doubling<3>::original, 3);
    expectDetoured(reinterpret_cast<void*>(&hooktest::o2Classify),
                   reinterpret_cast<void*>(&Doubling<4>::detour), &Doubling<4>::original, 4);
}

TEST(HookEngine, CompiledFunctionWithRipRelativeState) {
    initialize();
    auto* target = reinterpret_cast<void*>(&hooktest::o2Accumulate);
    // The expectations treat the target as a running total, so adding 0 reads it without changing
    // it. The total may be other than 0 by now, hence the sums relative to `start`.
    const int start = hooktest::o2Accumulate(0);
    ASSERT_EQ(hookAndEnable(1, target, reinterpret_cast<void*>(&Doubling<5>::detour), &Doubling<5>::original),
              MH_OK);
    // From a start of 0 the original returns 3 and the detour makes it 3 * 2 + 5 = 11.
    EXPECT_EQ(hooktest::o2Accumulate(3), (start + 3) * 2 + 5);
    // The total now holds start + 3, and adding 4 gives start + 7. That holds only if the moved
    // instructions still reach the same variable: a rip-relative operand copied unchanged would
    // address other memory from the trampoline's place.
    EXPECT_EQ(asFunction(Doubling<5>::original)(4), start + 7);
}

using hooktest::HandCase;
using hooktest::handCases;

class HandWritten : public testing::TestWithParam<HandCase> {};

template <std::size_t... I> constexpr auto makeDetours(std::index_sequence<I...>) {
    return std::array<std::pair<void*, void**>, sizeof...(I)>{std::pair{
        reinterpret_cast<void*>(&Doubling<100 + int(I)>::detour), &Doubling<100 + int(I)>::original}...};
}
const auto handHooks = makeDetours(std::make_index_sequence<hooktest::handCaseCount>{});

TEST_P(HandWritten, HookedAndCalledThroughTrampoline) {
    initialize();
    const auto cases = handCases();
    const auto index = static_cast<std::size_t>(
        std::find_if(cases.begin(), cases.end(),
                     [&](const HandCase& c) { return std::string(c.name) == GetParam().name; }) -
        cases.begin());
    auto* code = placeCode(GetParam().code);
    ASSERT_NE(code, nullptr);
    expectDetoured(code, handHooks[index].first, handHooks[index].second, 100 + int(index));
}

INSTANTIATE_TEST_SUITE_P(Code, HandWritten, testing::ValuesIn(handCases()),
                         [](const testing::TestParamInfo<HandCase>& info) {
                             return std::string(info.param.name);
                         });

// Three hooks on one target. Each detour gives ten times what runs below it plus its number, so the
// digits of the result tell which ran, how often and in which order.
template <int N> struct Digit {
    // One trampoline slot per N, as in Doubling. A second target hooked with the same N would send
    // the first one's detour into the second one's code.
    static inline void* original = nullptr;
    static int detour(int x) { return asFunction(original)(x) * 10 + N; }
};

const std::vector<std::uint8_t>& plusOne() {
    // mov eax, edi (Windows: ecx); add eax, 1; ret
    static const std::vector<std::uint8_t> systemV = {0x89, 0xF8, 0x83, 0xC0, 0x01, 0xC3},
                                           windows = {0x89, 0xC8, 0x83, 0xC0, 0x01, 0xC3};
    return nativeForm(systemV, windows);
}

// Each object places its code in a new page, so hooks made on one chain do not show on another.
// The page outlives the object.
struct Chain {
    std::uint8_t* target = placeCode(plusOne());
    int call() const { return asFunction(target)(0); }
    template <int N> MH_STATUS create() {
        // N serves as the hook's id as well, so hooks with different N count as different owners
        // of the same target.
        return MH_CreateHookEx(N, target, reinterpret_cast<void*>(&Digit<N>::detour), &Digit<N>::original);
    }
};

TEST(HookChain, EnabledOneByOneNewestRunsFirst) {
    initialize();
    Chain chain;
    ASSERT_EQ(chain.create<1>(), MH_OK);
    ASSERT_EQ(chain.create<2>(), MH_OK);
    ASSERT_EQ(chain.create<3>(), MH_OK);
    // The same id may hook a target once. The refusal must leave the chain as it was, which the
    // results below would reveal.
    EXPECT_EQ(chain.create<2>(), MH_ERROR_ALREADY_CREATED);
    EXPECT_EQ(chain.call(), 1) << "nothing is switched on before an enable";
    EXPECT_EQ(MH_EnableHookEx(2, chain.target), MH_OK);
    // Only hook 2 is on: the code gives 1 for input 0, and 1 * 10 + 2 = 12.
    EXPECT_EQ(chain.call(), 12);
    EXPECT_EQ(asFunction(Digit<3>::original)(0), 12)
        << "a switched-off hook's trampoline runs the older ones";
    EXPECT_EQ(MH_EnableHookEx(1, chain.target), MH_OK);
    // Hook 1 was enabled after hook 2 but still runs beneath it, 1 to 11 to 112. The order of
    // creation decides, not that of enabling; otherwise this would be 121.
    EXPECT_EQ(chain.call(), 112);
    EXPECT_EQ(MH_EnableHookEx(3, chain.target), MH_OK);
    EXPECT_EQ(chain.call(), 1123);
    // The oldest hook's trampoline leads to the target's own code, past the newer hooks, even with
    // all three on.
    EXPECT_EQ(asFunction(Digit<1>::original)(0), 1);
    // The target is hooked, but not by id 4, so the id and the target must match together.
    EXPECT_EQ(MH_EnableHookEx(4, chain.target), MH_ERROR_NOT_CREATED);
}

TEST(HookChain, AllAtOnceByTargetAndEverywhere) {
    initialize();
    Chain byTarget, everywhere;
    ASSERT_EQ(byTarget.create<4>(), MH_OK);
    ASSERT_EQ(byTarget.create<5>(), MH_OK);
    ASSERT_EQ(byTarget.create<6>(), MH_OK);
    // Id 0 stands for all hooks of the given target. The digits build up as 1, 14, 145, 1456.
    EXPECT_EQ(MH_EnableHookEx(0, byTarget.target), MH_OK);
    EXPECT_EQ(byTarget.call(), 1456);

    ASSERT_EQ(everywhere.create<7>(), MH_OK);
    ASSERT_EQ(everywhere.create<8>(), MH_OK);
    ASSERT_EQ(everywhere.create<9>(), MH_OK);
    // Enabling by target must not have reached this second chain.
    EXPECT_EQ(everywhere.call(), 1);
    // Id 0 with a null target switches on all hooks in the process, those left by other tests
    // included. A test that leaves a disabled hook on memory it then unmaps would make this call
    // fail.
    EXPECT_EQ(MH_EnableHookEx(0, nullptr), MH_OK);
    EXPECT_EQ(everywhere.call(), 1789);
    EXPECT_EQ(byTarget.call(), 1456) << "enabling again changes nothing";
    // The new chain has no hooks, and id 0 on such a target is an error rather than an empty
    // success.
    EXPECT_EQ(MH_EnableHookEx(0, Chain{}.target), MH_ERROR_NOT_CREATED);
}

// The stand-in game's routine stubs: jmp [rip+0] with the address behind it, and mov rax, imm64; jmp rax.
std::vector<std::uint8_t> ripJumpStub(void* to) {
    // With a displacement of 0 the jump reads its destination from the 8 bytes right behind
    // itself, so the stub is 6 + 8 = 14 bytes, the last 8 of them data and not code.
    std::vector<std::uint8_t> c = {0xFF, 0x25, 0, 0, 0, 0};
    const auto address = reinterpret_cast<std::uintptr_t>(to);
    // Lowest byte first, as x86 stores addresses: 0x1122 begins with 0x22, then 0x11.
    for (int i = 0; i < 8; ++i)
        c.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
    return c;
}

std::vector<std::uint8_t> raxJumpStub(void* to) {
    // Here the address is part of the mov itself, and the whole stub is 2 + 8 + 2 = 12 bytes.
    std::vector<std::uint8_t> c = {0x48, 0xB8};
    const auto address = reinterpret_cast<std::uintptr_t>(to);
    for (int i = 0; i < 8; ++i)
        c.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
    c.insert(c.end(), {0xFF, 0xE0});
    return c;
}

TEST(HookRefusals, TargetsStartingWithAJumpAreHookedAndChained) {
    initialize();
    auto* implementation = reinterpret_cast<void*>(&hooktest::stubImplementation);
    auto* ripStub = placeCode(ripJumpStub(implementation));
    auto* raxStub = placeCode(raxJumpStub(implementation));
    // Shows that the stubs work before they are hooked, so a wrong result further down is the
    // hook's doing. The implementation gives 19 for 3.
    ASSERT_EQ(asFunction(ripStub)(3), 19);
    ASSERT_EQ(asFunction(raxStub)(3), 19);

    ASSERT_EQ(
        MH_CreateHookEx(1, ripStub, reinterpret_cast<void*>(&Doubling<50>::detour), &Doubling<50>::original),
        MH_OK);
    ASSERT_EQ(MH_CreateHookEx(2, ripStub, reinterpret_cast<void*>(&Digit<7>::detour), &Digit<7>::original),
              MH_OK);
    ASSERT_EQ(
        MH_CreateHookEx(1, raxStub, reinterpret_cast<void*>(&Doubling<51>::detour), &Doubling<51>::original),
        MH_OK);
    ASSERT_EQ(MH_CreateHookEx(2, raxStub, reinterpret_cast<void*>(&Digit<8>::detour), &Digit<8>::original),
              MH_OK);
    // Both hooks of each stub go on together, Doubling beneath and Digit on top, in the order they
    // were created.
    ASSERT_EQ(MH_EnableHookEx(0, ripStub), MH_OK);
    ASSERT_EQ(MH_EnableHookEx(0, raxStub), MH_OK);
    // From the bottom up: 19 * 2 + 50 = 88, then 88 * 10 + 7 = 887. For the other stub it is 89
    // and then 898.
    EXPECT_EQ(asFunction(ripStub)(3), (19 * 2 + 50) * 10 + 7);
    EXPECT_EQ(asFunction(raxStub)(3), (19 * 2 + 51) * 10 + 8);
    // The older hook's trampoline must still carry out the stub's jump to the implementation,
    // although the jump was itself among the overwritten bytes.
    EXPECT_EQ(asFunction(Doubling<50>::original)(3), 19);
    EXPECT_EQ(asFunction(Doubling<51>::original)(3), 19);
}

TEST(HookRefusals, BranchBackIntoThePatchedBytes) {
    initialize();
    // mov eax, edi (Windows: ecx); L: dec eax; test eax, eax; jnz L; ret
    auto* code = placeCode(
        nativeForm<std::vector<std::uint8_t>>({0x89, 0xF8, 0xFF, 0xC8, 0x85, 0xC0, 0x75, 0xFA, 0xC3},
                                              {0x89, 0xC8, 0xFF, 0xC8, 0x85, 0xC0, 0x75, 0xFA, 0xC3}));
    EXPECT_EQ(
        MH_CreateHookEx(1, code, reinterpret_cast<void*>(&Doubling<60>::detour), &Doubling<60>::original),
        MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(MH_LastFailureAddress(), code + 6);
    EXPECT_EQ(asFunction(code)(3), 0) << "a refused target is left as it was";

    // A copied jcc into the copied bytes: test edi, edi; jz +1 (into the lea); lea eax, [rdi+1]; ret
    auto* inner = placeCode({0x85, 0xFF, 0x74, 0x01, 0x8D, 0x47, 0x01, 0xC3});
    EXPECT_EQ(
        MH_CreateHookEx(1, inner, reinterpret_cast<void*>(&Doubling<61>::detour), &Doubling<61>::original),
        MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(MH_LastFailureAddress(), inner + 2);
}

// The scan follows the target's own paths: what lies beyond a call or a jump it cannot resolve is no
// reason to refuse, while a branch into the patched bytes is, however it is reached.
TEST(HookScan, RefusesOnEvidenceOnly) {
    initialize();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> code;
        std::size_t stopsAt; // 0: taken
    };
    // cmp edi, 3; ja default; lea rax, [rip+24] (the table at 36); jmp [rax+rdi*8]; a ret at 32;
    // then the table of four absolute addresses, written once the code's place is known.
    const std::vector<std::uint8_t> absoluteSwitch = [] {
        std::vector<std::uint8_t> c = {0x83, 0xFF, 0x03, 0x77, 27,   0x48, 0x8D, 0x05,
                                       24,   0,    0,    0,    0xFF, 0x24, 0xF8};
        c.resize(32, 0xCC);
        c.push_back(0xC3);
        c.resize(36 + 32, 0);
        return c;
    }();
    const Case cases[] = {
        // mov eax, edi; add eax, 1; test edi, edi; je +2; jmp [rdi] (to who knows where); ret
        {"unknown_jump", {0x89, 0xF8, 0x83, 0xC0, 0x01, 0x85, 0xFF, 0x74, 0x02, 0xFF, 0x27, 0xC3}, 0},
        // call +2; ret; int3; at 8 another function: jmp rax
        {"unknown_jump_in_a_callee", {0xE8, 0x03, 0, 0, 0, 0xC3, 0xCC, 0xCC, 0xFF, 0xE0}, 0},
        // xor eax, eax; L: add eax, edi; test edi, edi; jmp cond; body: inc eax; dec edi;
        // cond: cmp edi, 0; jg body; cmp eax, 100; jl L (into the patch); ret
        {"rotated_loop_then_back",
         {0x31, 0xC0, 0x01, 0xF8, 0x85, 0xFF, 0xEB, 0x04, 0xFF, 0xC0, 0xFF, 0xCF,
          0x83, 0xFF, 0x00, 0x7F, 0xF7, 0x83, 0xF8, 0x64, 0x7C, 0xEC, 0xC3},
         20},
        // A switch whose fourth case is the ja at 3.
        {"table_entry_into_the_patch", hooktest::relativeSwitch({21, 27, 31, 3}), 19},
        {"absolute_table_entry_into_the_patch", absoluteSwitch, 12},
        {"absolute_table_entries_outside", absoluteSwitch, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* code = placeCode(c.code);
        ASSERT_NE(code, nullptr);
        if (c.code == absoluteSwitch) {
            for (int i = 0; i < 4; ++i) {
                auto* entry =
                    code + (std::string(c.name) == "absolute_table_entries_outside" || i < 3 ? 32 : 2);
                hooktest::rewriteCode(code + 36 + 8 * i, &entry, 8);
            }
        }
        const auto created =
            MH_CreateHookEx(1, code, reinterpret_cast<void*>(&Doubling<65>::detour), &Doubling<65>::original);
        if (c.stopsAt == 0) {
            EXPECT_EQ(created, MH_OK)
                << "stopped at +" << static_cast<const std::uint8_t*>(MH_LastFailureAddress()) - code;
        } else {
            EXPECT_EQ(created, MH_ERROR_UNSUPPORTED_FUNCTION);
            EXPECT_EQ(MH_LastFailureAddress(), code + c.stopsAt);
        }
    }
}

TEST(HookRefusals, WhereTheScanCannotFollowTheCode) {
    initialize();
    struct Unproven {
        const char* name;
        std::vector<std::uint8_t> code;
        std::size_t stopsAt;
    };
    const Unproven cases[] = {
        // cmp edi, esi; jne +3 (to 7, right past the ret); mov al, 1; ret;
        // xor eax, eax; test edi, edi; je -9 (to 4, inside the patch); ret
        {"branch_back_past_a_ret",
         {0x39, 0xF7, 0x75, 0x03, 0xB0, 0x01, 0xC3, 0x31, 0xC0, 0x85, 0xFF, 0x74, 0xF7, 0xC3},
         11},
        // lea rax, [rip-7] (the function itself); movsxd rdx, edi; add rax, rdx; jmp rax
        {"jump_through_a_register",
         {0x48, 0x8D, 0x05, 0xF9, 0xFF, 0xFF, 0xFF, 0x48, 0x63, 0xD7, 0x48, 0x01, 0xD0, 0xFF, 0xE0},
         13},
        // movsxd rax, edi; lea rcx, [rip+0]; jmp [rcx+rax*8]: a jump table
        {"jump_table", {0x48, 0x63, 0xC7, 0x48, 0x8D, 0x0D, 0, 0, 0, 0, 0xFF, 0x24, 0xC1}, 10},
        // xor eax, eax; add eax, 1; test edi, edi; jnz +1; an invalid byte; ret
        {"undecodable_code_on_the_way",
         {0x31, 0xC0, 0x83, 0xC0, 0x01, 0x85, 0xFF, 0x75, 0x01, 0x06, 0xC3},
         9},
        // mov rax, imm64 (the function's own byte 4, written once its place is known); jmp rax
        {"constant_jump_into_the_patch", raxJumpStub(nullptr), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* code = placeCode(c.code);
        ASSERT_NE(code, nullptr);
        if (std::string(c.name) == "constant_jump_into_the_patch") {
            const auto jump = raxJumpStub(code + 4);
            hooktest::rewriteCode(code, jump.data(), jump.size());
        }
        EXPECT_EQ(
            MH_CreateHookEx(1, code, reinterpret_cast<void*>(&Doubling<64>::detour), &Doubling<64>::original),
            MH_ERROR_UNSUPPORTED_FUNCTION);
        EXPECT_EQ(MH_LastFailureAddress(), code + c.stopsAt);
    }

    // A page of nops before a page nobody may read: the flow runs into the end of what can be read.
    auto* block = hooktest::reserve(2 * 4096);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(hooktest::setAccess(block, 4096, hooktest::Access::ReadWrite));
    std::memset(block, 0x90, 4096);
    ASSERT_TRUE(hooktest::setAccess(block, 4096, hooktest::Access::ReadExecute));
    EXPECT_EQ(
        MH_CreateHookEx(1, block, reinterpret_cast<void*>(&Doubling<64>::detour), &Doubling<64>::original),
        MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(MH_LastFailureAddress(), block + 4096);
}

TEST(HookRefusals, TooShortToPatch) {
    initialize();
    struct Short {
        std::vector<std::uint8_t> code;
        std::size_t stopsAt;
    };
    // In each case the function ends before there is room for the patch, and the bytes behind it
    // are a neighbour's code. Padding of 0xCC in that place may be overwritten, as the
    // hand-written jmp_rel8_then_padding shows.
    const Short cases[] = {
        {{0xC3, 0x48, 0x8B, 0x07, 0xC3}, 0},                   // ret, then another function
        {{0x31, 0xC0, 0xC3, 0x55, 0x48, 0x89, 0xE5, 0xC3}, 2}, // xor eax, eax; ret; next function
        {{0xEB, 0x10, 0x55, 0x48, 0x89, 0xE5}, 0},             // jmp rel8 into a neighbour's bytes
    };
    for (const auto& c : cases) {
        auto* code = placeCode(c.code);
        EXPECT_EQ(
            MH_CreateHookEx(1, code, reinterpret_cast<void*>(&Doubling<62>::detour), &Doubling<62>::original),
            MH_ERROR_UNSUPPORTED_FUNCTION);
        EXPECT_EQ(MH_LastFailureAddress(), code + c.stopsAt);
    }
}

TEST(HookRefusals, NoMemoryWithinReach) {
    initialize();
    // Reserve everything within 2 GiB on both sides of one executable page.
    constexpr std::size_t half = std::size_t{1} << 31, page = 4096;
    auto* reserved = hooktest::reserve(2 * half + 2 * page);
    ASSERT_NE(reserved, nullptr);
    auto* target = reserved + half;
    ASSERT_TRUE(hooktest::setAccess(target, page, hooktest::Access::ReadWriteExecute));
    // lea eax, [rdi+1] (Windows: [rcx+1]); nop; nop; ret
    const std::vector<std::uint8_t> code = nativeForm<std::vector<std::uint8_t>>(
        {0x8D, 0x47, 0x01, 0x90, 0x90, 0xC3}, {0x8D, 0x41, 0x01, 0x90, 0x90, 0xC3});
    std::memcpy(target, code.data(), code.size());
    EXPECT_EQ(
        MH_CreateHookEx(1, target, reinterpret_cast<void*>(&Doubling<63>::detour), &Doubling<63>::original),
        MH_ERROR_MEMORY_ALLOC);
    EXPECT_EQ(MH_LastFailureAddress(), target);
    EXPECT_EQ(asFunction(target)(1), 2);
    hooktest::unreserve(reserved, 2 * half + 2 * page);
}

} // namespace
