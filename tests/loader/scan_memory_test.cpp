// The scan when memory runs out: every allocation failure a folder's scan meets leaves that
// folder a record and one critical error, and the other folders are scanned as usual. This
// program replaces operator new to fail the n-th large allocation while the scan runs.
#include "fixture.hpp"

#include "core/manifest_scan.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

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

} // namespace
} // namespace loader_test
