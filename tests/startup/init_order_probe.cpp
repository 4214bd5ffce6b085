// Linked ahead of every layer of a test build of Brindle-Core: its static object is the first one of
// default priority that the library builds, and it notes the game base it finds at that moment.
#include "game/addresses.hpp"

#include <cstdint>

extern "C" {
// Stays at its sentinel until the probe's constructor ran.
__attribute__((visibility("default"))) std::uintptr_t gameBaseSeenByFirstStaticObject = UINTPTR_MAX;
}

namespace {

struct Probe {
    Probe() { gameBaseSeenByFirstStaticObject = brindle::gameBase; }
};

const Probe probe;

} // namespace
