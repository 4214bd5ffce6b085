/*
 * Supplies small functions with easily predicted results for the hook tests. They are marked
 * noinline, so a call enters the real function body.
 */
#include "tests/hook/compiled_targets.hpp"

namespace hooktest {

namespace {
int base = 40;
}

__attribute__((noinline)) int o0Sum(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += i;
    return sum;
}

__attribute__((noinline)) int o0AddBase(int x) {
    return x + base;
}

__attribute__((noinline)) int stubImplementation(int x) {
    return x * 7 - 2;
}

} // namespace hooktest
