/*
 * Supplies small functions whose noipa mark keeps the compiler from inlining them or using
 * knowledge of their bodies at call sites. Two keep state between calls, in total and
 * countedCalls.
 */
#include "tests/hook/compiled_targets.hpp"

namespace hooktest {

namespace {
int total = 0;
}

std::atomic<long> countedCalls{0};

__attribute__((noipa)) int o2TimesThreePlusOne(int x) {
    return x * 3 + 1;
}

__attribute__((noipa)) int o2Accumulate(int x) {
    total += x;
    return total;
}

__attribute__((noipa)) int o2Classify(int x) {
    if (x < 0)
        return -1;
    if (x > 100)
        return x / 3;
    return x + 2;
}

__attribute__((noipa)) int counted(int x) {
    // Relaxed order is enough, since only the number matters and no other data depends on it.
    countedCalls.fetch_add(1, std::memory_order_relaxed);
    return x + 1;
}

} // namespace hooktest
