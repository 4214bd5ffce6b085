// Start-up when memory runs out: every allocation failure a folder's scan meets leaves that
// folder a record and one critical error, and the other folders are scanned as usual; one past the
// scan stops start-up with a line on standard error. This program replaces operator new to fail the
// n-th large allocation.
#include "fixture.hpp"

#include "core/loader.hpp"
#include "core/manifest_scan.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t large = std::size_t{256} << 10;
long failLargeAllocation = 0; // 0: none fails
long largeAllocations = 0;

} // namespace

void* operator new(std::size_t size) {
    if (size >= large && failLargeAllocation > 0 && ++largeAllocations == failLargeAllocation) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace loader_test {
namespace {

using testing::ElementsAre;

std::vector<std::string> messages(const std::string& key) {
    std::vector<std::string> texts;
    for (const brindle::LoadError& error : brindle::criticalErrors[key]) {
        texts.push_back(error.message);
    }
    return texts;
}

TEST_F(LoaderTest, EveryFolderTheScanFailsOnForLackOfMemoryKeepsARecord) {
    addMod("A");
    addMod("H", {{"description", std::string(large + 1000, 'd')}});
    addMod("Z");
    int failures = 0;
    for (long n = 1;; ++n) {
        resetLoaderState();
        largeAllocations = 0;
        failLargeAllocation = n;
        brindle::scanMods();
        failLargeAllocation = 0;
        ASSERT_TRUE(brindle::modRegistry.contains("A")) << n;
        ASSERT_TRUE(brindle::modRegistry.contains("Z")) << n;
        EXPECT_TRUE(brindle::modRegistry.at("A").valid && brindle::modRegistry.at("Z").valid) << n;
        if (largeAllocations < n) {
            // No allocation failed: H scanned whole.
            EXPECT_TRUE(brindle::modRegistry.at("H").valid);
            EXPECT_EQ(brindle::criticalErrorCount, 0);
            break;
        }
        ++failures;
        const std::string key = brindle::modRegistry.contains("H") ? "H" : "H?";
        ASSERT_TRUE(brindle::modRegistry.contains(key)) << n;
        EXPECT_FALSE(brindle::modRegistry.at(key).valid) << n;
        EXPECT_THAT(messages(key), ElementsAre("Unable to read info.json5! Not enough memory")) << n;
        EXPECT_EQ(brindle::criticalErrorCount, 1) << n;
    }
    // At least the read of the manifest and the copy of its description into the record.
    EXPECT_GE(failures, 2);
}

// Past the scan, running out of memory stops the whole start-up: it says so on standard error.
TEST_F(LoaderTest, StartUpStoppedForWantOfMemorySaysSo) {
    // A mod with a large id: the new list of mods, built right after the scan, copies it.
    addMod("big", {{"id", std::string(large + 1000, 'i')}});
    largeAllocations = 0;
    failLargeAllocation = LONG_MAX; // counted, none failed
    brindle::scanMods();
    const long scanning = largeAllocations;
    resetLoaderState();

    largeAllocations = 0;
    failLargeAllocation = scanning + 1;
    testing::internal::CaptureStderr();
    const bool finished = brindle::loadMods();
    failLargeAllocation = 0;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brindle: start-up stopped loading mods for want of memory.\n");
    EXPECT_FALSE(finished);
    EXPECT_GT(largeAllocations, scanning) << "the failing allocation came after the scan";

    // With memory enough, the same start-up runs to its end and says nothing of it.
    resetLoaderState();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(brindle::loadMods());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace loader_test
