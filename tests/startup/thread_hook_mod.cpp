// A test mod, built from Brindle's public header alone: while Brindle loads it, it hooks one of its own
// functions from a second thread and waits for that thread, as a mod that sets itself up on a worker
// does. It tells the host program the status and the hooked function.
#include "core/api/brindle.hpp"

#include <string>
#include <thread>

extern "C" void recordThreadHook(int status, int (*hooked)(int));

namespace {

void* original = nullptr;

// Long enough for the jump the hook writes over its start.
__attribute__((noinline)) int tripleAndOne(int x) {
    volatile int kept = x;
    return kept * 3 + 1;
}

int addHundred(int x) {
    return reinterpret_cast<int (*)(int)>(original)(x) + 100;
}

} // namespace

BRINDLE_MOD_EXPORT void setModID(const std::string&) {
    int status = -1;
    std::thread worker([&status] {
        status =
            Hook(reinterpret_cast<void*>(&tripleAndOne), reinterpret_cast<void*>(&addHundred), &original);
    });
    worker.join();
    recordThreadHook(status, &tripleAndOne);
}
