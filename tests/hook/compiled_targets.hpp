// Functions compiled at -O0 and -O2, for hooking.
#pragma once

#include <atomic>

namespace hooktest {

int o0Sum(int n);
int o0AddBase(int x);
int o2TimesThreePlusOne(int x);
int o2Accumulate(int x);
int o2Classify(int x);

// Counts its calls; for hooking while other threads run it.
extern std::atomic<long> countedCalls;
int counted(int x);

// Where the absolute-jump stubs lead.
int stubImplementation(int x);

} // namespace hooktest
