// What the OS layer says of memory, asked by the kernel per address or read from the map file, and
// what the hook engine does when memory changes between its calls.
#include "platform/hook/hook_engine.hpp"
#include "platform/os/memory.hpp"

#include "tests/hook/executable_code.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using brindle::os::answerFromMapFile;
using brindle::os::PatchOutcome;
using brindle::os::queryRegion;
using hooktest::asFunction;
using hooktest::placeCode;

constexpr std::size_t page = 4096;
constexpr std::size_t granule = 0x10000;

// Every case runs once with the kernel's per-address answers and once with the map file alone.
class BothSources : public testing::TestWithParam<bool> {
  protected:
    // The choice of source is global to the process, so it is put back after each case; the
    // HookMemory tests below would otherwise run with the source of whichever case came last.
    void SetUp() override { answerFromMapFile(GetParam()); }
    void TearDown() override { answerFromMapFile(false); }
};

std::string sourceName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "MapFile" : "Kernel";
}

// A global despite its name, so its address lies in writable static data.
int stackValue = 0;

TEST_P(BothSources, AnswersAreTheMomentsOwn) {
    // Three pages between two that nobody may touch, so that no neighbour of the same access joins them.
    auto* guarded =
        static_cast<std::uint8_t*>(mmap(nullptr, 5 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(guarded, MAP_FAILED);
    auto* block = guarded + page;
    ASSERT_EQ(mprotect(block, 3 * page, PROT_READ | PROT_WRITE), 0);
    // An address in the middle of the second page must be answered with the whole run of three
    // pages, not with its own page.
    auto region = queryRegion(block + page + 10);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->begin, reinterpret_cast<std::uintptr_t>(block));
    EXPECT_EQ(region->end, reinterpret_cast<std::uintptr_t>(block + 3 * page));
    EXPECT_TRUE(region->readable && region->writable && !region->executable);

    // Changing only the middle page splits the run in three. An answer remembered from the query
    // above would still give three writable pages.
    ASSERT_EQ(mprotect(block + page, page, PROT_READ | PROT_EXEC), 0);
    region = queryRegion(block + page + 10);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->begin, reinterpret_cast<std::uintptr_t>(block + page));
    EXPECT_EQ(region->end, reinterpret_cast<std::uintptr_t>(block + 2 * page));
    EXPECT_TRUE(region->readable && !region->writable && region->executable);

    ASSERT_EQ(munmap(block + page, page), 0);
    // Memory that is not mapped yields no region at all, unlike mapped memory without access.
    EXPECT_FALSE(queryRegion(block + page + 10));
    munmap(guarded, 5 * page);
    EXPECT_FALSE(queryRegion(block));
}

TEST_P(BothSources, NeighbouringMappingsOfOneAccessAreOneRegion) {
    // Two mappings the kernel keeps apart (one of them backed by a file), with the same access.
    auto* block =
        static_cast<std::uint8_t*>(mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // The file needs a full page of content behind the mapping.
    ASSERT_EQ(ftruncate(fileno(file), page), 0);
    // MAP_FIXED replaces the second anonymous page, so the two mappings are certain to touch.
    ASSERT_EQ(mmap(block + page, page, PROT_READ, MAP_PRIVATE | MAP_FIXED, fileno(file), 0), block + page);
    const auto region = queryRegion(block);
    ASSERT_TRUE(region);
    // Only the end is checked: a foreign mapping of the same access could happen to lie right
    // below the block and would rightly move the beginning.
    EXPECT_EQ(region->end, reinterpret_cast<std::uintptr_t>(block + 2 * page));
    munmap(block, 2 * page);
    fclose(file);
}

TEST_P(BothSources, AgreeOnThisProcessesOwnPlaces) {
    const void* places[] = {reinterpret_cast<const void*>(&queryRegion), &stackValue, this,
                            reinterpret_cast<const void*>(&sourceName)};
    for (const void* place : places) {
        // Sets the source itself, whatever the parameter says, so that the two answers can be
        // compared side by side.
        answerFromMapFile(true);
        const auto fromFile = queryRegion(place);
        answerFromMapFile(false);
        const auto fromKernel = queryRegion(place);
        ASSERT_TRUE(fromFile && fromKernel);
        EXPECT_EQ(fromFile->begin, fromKernel->begin);
        EXPECT_EQ(fromFile->end, fromKernel->end);
        EXPECT_EQ(fromFile->executable, fromKernel->executable);
        EXPECT_EQ(fromFile->writable, fromKernel->writable);
    }
}

TEST_P(BothSources, NearMemoryIsTheClosestFreePlace) {
    // Sixteen granules taken; the sixth is given back: it is the nearest free place to the ninth.
    void* reserved = nullptr;
    // Between giving the range back and taking its aligned part, another mapping may slip in.
    // MAP_FIXED_NOREPLACE then fails instead of destroying it, and the next round tries elsewhere.
    for (int tries = 0; tries < 16 && reserved == nullptr; ++tries) {
        void* any =
            mmap(nullptr, 18 * granule, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        ASSERT_NE(any, MAP_FAILED);
        // Rounds up to a multiple of 64 KiB: 0x12345000 becomes 0x12350000. Less than one granule
        // is lost, so 16 still fit into the 18.
        const auto aligned = (reinterpret_cast<std::uintptr_t>(any) + granule - 1) & ~(granule - 1);
        munmap(any, 18 * granule);
        reserved = mmap(reinterpret_cast<void*>(aligned), 16 * granule, PROT_NONE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (reserved == MAP_FAILED)
            reserved = nullptr;
    }
    ASSERT_NE(reserved, nullptr);
    auto* base = static_cast<std::uint8_t*>(reserved);
    ASSERT_EQ(munmap(base + 5 * granule, granule), 0);
    // Asks for a place near granule 8. The hole at granule 5 is three away, while the next place
    // above the reserved block is at 16 and the next below it ends at the base, both much farther.
    void* block = brindle::os::allocateNear(base + 8 * granule + 100, granule, std::size_t{1} << 31);
    EXPECT_EQ(block, base + 5 * granule);
    ASSERT_NE(block, nullptr);
    const auto region = queryRegion(block);
    ASSERT_TRUE(region);
    // Trampolines are written and run in this memory, so it must come with all three kinds of
    // access.
    EXPECT_TRUE(region->readable && region->writable && region->executable);
    // Covers the new block too, since it lies in the hole.
    munmap(base, 16 * granule);
}

TEST_P(BothSources, PatchesSharingPagesLeaveEachPageAsItWas) {
    // Two pages of read-and-execute code, one page of read-write-execute code (a code generator's),
    // patched in one call.
    auto* block = static_cast<std::uint8_t*>(
        mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 0x90, 3 * page);
    ASSERT_EQ(mprotect(block, 2 * page, PROT_READ | PROT_EXEC), 0);
    ASSERT_EQ(mprotect(block + 2 * page, page, PROT_READ | PROT_WRITE | PROT_EXEC), 0);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    std::vector<brindle::os::CodePatch> patches;
    for (std::size_t at : {std::size_t{0}, std::size_t{64}, page - 2, page + 300, 2 * page + 8})
        patches.push_back({block + at, bytes, {}});
    const auto outcomes = brindle::os::patchCode(patches);
    EXPECT_EQ(outcomes, std::vector<PatchOutcome>(patches.size(), PatchOutcome::Written));
    for (const auto& patch : patches)
        EXPECT_EQ(std::memcmp(patch.address, bytes, sizeof bytes), 0);
    for (std::size_t p = 0; p < 2; ++p) {
        const auto region = queryRegion(block + p * page);
        ASSERT_TRUE(region);
        EXPECT_FALSE(region->writable) << "page " << p;
        EXPECT_TRUE(region->executable) << "page " << p;
    }
    const auto generated = queryRegion(block + 2 * page);
    ASSERT_TRUE(generated);
    EXPECT_TRUE(generated->writable && generated->executable);
    munmap(block, 3 * page);
}

TEST_P(BothSources, APatchWhosePageCannotGetItsAccessBackSaysSo) {
    // A page of read-and-execute code, and a code generator's read-write-execute page, whose access
    // is already what it should be after the patch.
    auto* block = static_cast<std::uint8_t*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 0x90, 2 * page);
    ASSERT_EQ(mprotect(block, page, PROT_READ | PROT_EXEC), 0);
    ASSERT_EQ(mprotect(block + page, page, PROT_READ | PROT_WRITE | PROT_EXEC), 0);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    const brindle::os::CodePatch patches[] = {{block + 8, bytes, {}}, {block + page + 8, bytes, {}}};
    brindle::os::refuseAccessRestores(true);
    const auto outcomes = brindle::os::patchCode(patches);
    brindle::os::refuseAccessRestores(false);
    EXPECT_EQ(outcomes, (std::vector<PatchOutcome>{PatchOutcome::LeftWritable, PatchOutcome::Written}));
    for (const auto& patch : patches)
        EXPECT_EQ(std::memcmp(patch.address, bytes, sizeof bytes), 0);
    const auto region = queryRegion(block);
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->writable) << "the page is told as it is";
    munmap(block, 2 * page);
}

TEST_P(BothSources, NoFileOfOursTakesAClosedStandardDescriptor) {
    const int saved = dup(STDIN_FILENO);
    // A new descriptor gets the lowest free number, which is now 0. A file the query opens and
    // keeps would therefore become the process's standard input.
    ASSERT_EQ(close(STDIN_FILENO), 0);
    const auto region = queryRegion(&stackValue);
    // Looked up before the repair below, which fills the number again.
    const bool stillClosed = fcntl(STDIN_FILENO, F_GETFD) == -1;
    // Standard input is restored before the expectations, so a failure does not leave it closed
    // for later tests.
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_TRUE(region);
    EXPECT_TRUE(stillClosed);
}

TEST_P(BothSources, ABatchSeesItsOwnChanges) {
    const brindle::os::MemoryBatch batch;
    auto* block =
        static_cast<std::uint8_t*>(mmap(nullptr, 3 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::uint8_t bytes[] = {0x90};
    ASSERT_EQ(mprotect(block + page, page, PROT_READ | PROT_EXEC), 0);
    ASSERT_TRUE(queryRegion(block + page));
    void* near = brindle::os::allocateNear(block, granule, std::size_t{1} << 31);
    ASSERT_NE(near, nullptr);
    const auto fresh = queryRegion(near);
    ASSERT_TRUE(fresh) << "the batch's own allocation is seen";
    EXPECT_TRUE(fresh->writable);
    const brindle::os::CodePatch patch{block + page, bytes, {}};
    EXPECT_EQ(brindle::os::patchCode({&patch, 1}), std::vector<PatchOutcome>{PatchOutcome::Written});
    munmap(near, granule);
    munmap(block, 3 * page);
}

INSTANTIATE_TEST_SUITE_P(Memory, BothSources, testing::Bool(), sourceName);

// One static trampoline pointer serves all hooks that use this detour, so the value set last
// decides where each detoured call continues. That works because the targets hooked with it hold
// the same code, x + 1; detoured calls give x + 1001.
struct AddOne {
    static inline void* original = nullptr;
    static int detour(int x) { return asFunction(original)(x) + 1000; }
};

void initialize() {
    const auto status = MH_Initialize();
    ASSERT_TRUE(status == MH_OK || status == MH_ERROR_ALREADY_INITIALIZED);
}

// lea eax, [rdi+1]; nop; nop; ret
const std::vector<std::uint8_t> plusOne = {0x8D, 0x47, 0x01, 0x90, 0x90, 0xC3};

TEST(HookMemory, ProtectionIsTheOneFoundWhenSwitchedOn) {
    initialize();
    auto* code = placeCode(plusOne);
    ASSERT_NE(code, nullptr);
    void* original = nullptr;
    ASSERT_EQ(MH_CreateHookEx(1, code, reinterpret_cast<void*>(&AddOne::detour), &original), MH_OK);
    // Set before the enable, since the detour would otherwise jump to whatever the pointer held.
    AddOne::original = original;
    // Meanwhile the page's owner makes it writable, as a code generator does.
    ASSERT_EQ(mprotect(code, page, PROT_READ | PROT_WRITE | PROT_EXEC), 0);
    // The protection must be read now and not remembered from the creation, when the page was
    // still read-and-execute; restoring that would stop the owner's next write.
    ASSERT_EQ(MH_EnableHookEx(1, code), MH_OK);
    EXPECT_EQ(asFunction(code)(1), 1002);
    const auto region = queryRegion(code);
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->writable) << "the page keeps the access its owner gave it";
}

TEST(HookMemory, AHookWhosePageStaysWritableIsOnAndSaysSo) {
    initialize();
    auto* code = placeCode(plusOne);
    ASSERT_NE(code, nullptr);
    void* original = nullptr;
    ASSERT_EQ(MH_CreateHookEx(1, code, reinterpret_cast<void*>(&AddOne::detour), &original), MH_OK);
    AddOne::original = original;
    brindle::os::refuseAccessRestores(true);
    testing::internal::CaptureStderr();
    const auto status = MH_EnableHookEx(1, code);
    const auto failures = MH_LastEnableFailures();
    brindle::os::refuseAccessRestores(false);
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, MH_OK);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(asFunction(code)(1), 1002);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(code));
    EXPECT_THAT(trace, testing::AllOf(testing::HasSubstr(address), testing::HasSubstr("stays writable")));
    const auto region = queryRegion(code);
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->writable);
    // Patched already: switching on again writes nothing and says nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MH_EnableHookEx(0, code), MH_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(HookMemory, ADetourGoneSinceTheLastCallIsRefused) {
    initialize();
    auto* detourCode = placeCode({0x89, 0xF8, 0xC3}); // mov eax, edi; ret
    auto* first = placeCode(plusOne);
    auto* second = placeCode(plusOne);
    ASSERT_TRUE(detourCode && first && second);
    void* original = nullptr;
    // Creating this hook makes the engine look at the detour while it is still code. The hook is
    // never switched on here, so nothing in this test jumps to the detour after it is gone.
    ASSERT_EQ(MH_CreateHookEx(1, first, detourCode, &original), MH_OK);
    // The detour's page is unmapped and its place taken by data.
    ASSERT_EQ(munmap(detourCode, page), 0);
    // The same address now holds memory that cannot be executed. An engine that remembered its
    // earlier answer would accept it.
    ASSERT_EQ(mmap(detourCode, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0),
              detourCode);
    EXPECT_EQ(MH_CreateHookEx(1, second, detourCode, &original), MH_ERROR_NOT_EXECUTABLE);
    // Names the detour, so the caller can tell which of the two addresses was refused.
    EXPECT_EQ(MH_LastFailureAddress(), detourCode);
}

// mov eax, edi at the end of one mapping, add eax, 1; ret at the start of the next one, which has
// the same access but is kept apart by the kernel (it is backed by a file): the first instructions
// are only whole in the two together.
TEST(HookMemory, ATargetWhoseFirstInstructionsCrossIntoTheNextMappingIsHooked) {
    initialize();
    auto* block = static_cast<std::uint8_t*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 0xCC, page);
    block[page - 2] = 0x89;
    block[page - 1] = 0xF8;
    ASSERT_EQ(mprotect(block, page, PROT_READ | PROT_EXEC), 0);
    const int file = memfd_create("next-mapping", MFD_CLOEXEC);
    ASSERT_GE(file, 0);
    std::vector<std::uint8_t> rest(page, 0xCC);
    const std::uint8_t tail[] = {0x83, 0xC0, 0x01, 0xC3};
    std::memcpy(rest.data(), tail, sizeof tail);
    ASSERT_EQ(pwrite(file, rest.data(), rest.size(), 0), static_cast<ssize_t>(page));
    ASSERT_EQ(mmap(block + page, page, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_FIXED, file, 0),
              block + page);
    close(file);
    auto* target = block + page - 2;
    ASSERT_EQ(asFunction(target)(1), 2);
    void* original = nullptr;
    ASSERT_EQ(MH_CreateHookEx(1, target, reinterpret_cast<void*>(&AddOne::detour), &original), MH_OK);
    AddOne::original = original;
    ASSERT_EQ(MH_EnableHookEx(1, target), MH_OK);
    EXPECT_EQ(asFunction(target)(1), 1002);
}

// A forked child asks about its own memory, not its parent's, though the parent asked first.
TEST_P(BothSources, AForkedChildIsAnsweredAboutItsOwnMappings) {
    ASSERT_TRUE(queryRegion(&stackValue));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        void* mine = mmap(nullptr, page, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const auto region = queryRegion(mine, 1);
        _exit(mine != MAP_FAILED && region && region->executable &&
                      region->begin <= reinterpret_cast<std::uintptr_t>(mine)
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Hooks a target every 16 bytes, 4096 / 16 = 256 in all, and switches them on with one call.
// Target i then returns i + 1001, up to 1256 for the last. All detour calls continue through the
// first trampoline, which does because the targets are copies of one function. The page must end
// up read-and-execute as before.
TEST(HookMemory, ManyHooksOnOnePageSwitchedOnTogether) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own: switching on everything must not reach the other tests' hooks.
    EXPECT_EXIT(
        {
            initialize();
            auto* block = static_cast<std::uint8_t*>(
                mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            std::memset(block, 0xCC, page);
            constexpr std::size_t count = page / 16;
            std::vector<void*> originals(count);
            for (std::size_t i = 0; i < count; ++i)
                std::memcpy(block + i * 16, plusOne.data(), plusOne.size());
            mprotect(block, page, PROT_READ | PROT_EXEC);
            bool created = true;
            for (std::size_t i = 0; i < count; ++i)
                created =
                    created && MH_CreateHookEx(1, block + i * 16, reinterpret_cast<void*>(&AddOne::detour),
                                               &originals[i]) == MH_OK;
            AddOne::original = originals[0];
            bool right = created && MH_EnableHookEx(0, nullptr) == MH_OK;
            for (std::size_t i = 0; i < count; ++i)
                right = right && asFunction(block + i * 16)(i) == static_cast<int>(i) + 1001;
            const auto region = queryRegion(block);
            std::exit(right && region && !region->writable && region->executable ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The lower of two hooked pages is unmapped before everything is switched on. The call must return
// the failure, list that one target with its status, and still enable the other: 1 gives 1002. The
// lost page is the lower one so that an engine going through targets by address meets the failure
// first and has to carry on past it.
TEST(HookMemory, EnablingEverythingGoesPastATargetThatFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 means the hooks could not be created at all, 1 that the enable or its report was
    // wrong. The child is a process of its own, so hooks of other tests cannot add to the list of
    // failures.
    EXPECT_EXIT(
        {
            initialize();
            // Two targets in address order; the lower one's page is gone by the time all are switched on.
            auto* block = static_cast<std::uint8_t*>(
                mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            std::memcpy(block, plusOne.data(), plusOne.size());
            std::memcpy(block + page, plusOne.data(), plusOne.size());
            mprotect(block, 2 * page, PROT_READ | PROT_EXEC);
            void* lost = nullptr;
            void* kept = nullptr;
            if (MH_CreateHookEx(1, block, reinterpret_cast<void*>(&AddOne::detour), &lost) != MH_OK ||
                MH_CreateHookEx(1, block + page, reinterpret_cast<void*>(&AddOne::detour), &kept) != MH_OK)
                std::exit(2);
            AddOne::original = kept;
            munmap(block, page);
            const auto status = MH_EnableHookEx(0, nullptr);
            const auto failures = MH_LastEnableFailures();
            const bool reported = failures.size() == 1 && failures[0].target == block &&
                                  failures[0].status == MH_ERROR_MEMORY_PROTECT;
            const bool otherOn = asFunction(block + page)(1) == 1002;
            std::exit(status == MH_ERROR_MEMORY_PROTECT && reported && otherOn ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
