// The guard of the exports for mods: whatever the work throws, a std::exception or anything else,
// the export answers its fallback and nothing leaves it.
#include "core/export_guard.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace brindle {
namespace {

struct NotAStdException {};

struct Throw {
    const char* what;
    std::function<void()> raise;
};

const std::vector<Throw>& throws() {
    static const std::vector<Throw> all = {
        {"bad_alloc", [] { throw std::bad_alloc(); }},
        {"runtime_error", [] { throw std::runtime_error("broken"); }},
        {"logic_error", [] { throw std::out_of_range("far"); }},
        {"an int", [] { throw 7; }},
        {"a class of its own", [] { throw NotAStdException(); }},
    };
    return all;
}

static_assert(noexcept(guarded(0, [] { return 1; })));
static_assert(noexcept(guarded([] {})));

TEST(ExportGuard, AnswersTheFallbackForAnythingThrown) {
    for (const Throw& t : throws()) {
        EXPECT_EQ(guarded(-1,
                          [&] {
                              t.raise();
                              return 1;
                          }),
                  -1)
            << t.what;
        EXPECT_EQ(guarded(std::string("fallback"),
                          [&] {
                              t.raise();
                              return std::string("answer");
                          }),
                  "fallback")
            << t.what;
        bool ran = false;
        guarded([&] {
            ran = true;
            t.raise();
        });
        EXPECT_TRUE(ran) << t.what;
    }
}

TEST(ExportGuard, AnswersTheBodysResultWhenNothingIsThrown) {
    EXPECT_EQ(guarded(-1, [] { return 1; }), 1);
    int value = 0;
    EXPECT_EQ(guarded<void*>(nullptr, [&] { return static_cast<void*>(&value); }), &value);
    // The body's result is converted to the export's type inside the guard.
    EXPECT_EQ(guarded(std::string(), [] { return "text"; }), "text");
}

} // namespace
} // namespace brindle
