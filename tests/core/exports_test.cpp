// Mods call the exports across the module boundary, where an exception would be undefined
// behaviour: each is declared noexcept, so none can let one out.
#include "core/api/brindle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The operand of noexcept is never evaluated, so no export runs here. declval supplies the string
// reference without building a string; a literal would need a std::string constructor that may
// throw, and the check would fail even for a noexcept export.
static_assert(noexcept(isModLoaded(std::declval<const std::string&>())));
static_assert(noexcept(isDLLLoaded(std::declval<const std::string&>())));
static_assert(noexcept(getModDLL(std::declval<const std::string&>())));
static_assert(noexcept(getModPath(std::declval<const std::string&>())));
static_assert(noexcept(getModVersion(std::declval<const std::string&>())));
static_assert(noexcept(getModName(std::declval<const std::string&>())));
static_assert(noexcept(getModAuthor(std::declval<const std::string&>())));
static_assert(noexcept(getModDescription(std::declval<const std::string&>())));
static_assert(noexcept(getModHandle(std::declval<const std::string&>())));
static_assert(noexcept(getModloaderVersion()));
static_assert(noexcept(getGameVersion()));
static_assert(noexcept(versionCompare(std::declval<const std::string&>(), std::declval<const std::string&>(),
                                      std::declval<const std::string&>())));
// The null pointers and the zero only have to match the parameter types: nothing is hooked,
// enabled or opened at compile time.
static_assert(noexcept(Hook(nullptr, nullptr, nullptr)));
static_assert(noexcept(EnableHook(nullptr)));
static_assert(noexcept(startConsole()));
static_assert(noexcept(getFuncAddr(0)));

TEST(Exports, AnswerForModsThatAreNotLoaded) {
    const std::string id = "nobody";
    EXPECT_FALSE(isModLoaded(id));
    // An unknown id is an ordinary answer, an empty name or a null handle.
    EXPECT_EQ(getModName(id), "");
    EXPECT_EQ(getModHandle(id), nullptr);
    // The versions depend on no id and are compared exactly, so changing either answer means
    // changing it here too.
    EXPECT_EQ(getModloaderVersion(), "2.0");
    EXPECT_EQ(getGameVersion(), "0.2.1.4");
}

} // namespace
