// Mods call the exports across the module boundary, where an exception would be undefined
// behaviour: each is declared noexcept, so none can let one out.
#include "core/api/brindle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

const std::string& text() noexcept {
    static const std::string empty;
    return empty;
}

static_assert(noexcept(isModLoaded(text())));
static_assert(noexcept(isDLLLoaded(text())));
static_assert(noexcept(getModDLL(text())));
static_assert(noexcept(getModPath(text())));
static_assert(noexcept(getModVersion(text())));
static_assert(noexcept(getModName(text())));
static_assert(noexcept(getModAuthor(text())));
static_assert(noexcept(getModDescription(text())));
static_assert(noexcept(getModHandle(text())));
static_assert(noexcept(getModloaderVersion()));
static_assert(noexcept(getGameVersion()));
static_assert(noexcept(versionCompare(text(), text(), text())));

TEST(Exports, AnswerForModsThatAreNotLoaded) {
    const std::string id = "nobody";
    EXPECT_FALSE(isModLoaded(id));
    EXPECT_EQ(getModName(id), "");
    EXPECT_EQ(getModHandle(id), nullptr);
    EXPECT_EQ(getModloaderVersion(), "2.0");
    EXPECT_EQ(getGameVersion(), "0.2.1.4");
}

} // namespace
