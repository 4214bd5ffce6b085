#include "game/addresses.hpp"

#include "platform/os/module.hpp"

namespace brindle {

std::uintptr_t gameBase = 0;

void setGameBase(std::uintptr_t base) {
    gameBase = base;
}

namespace {

// Priority 101 is the first one open to programs: this runs before every other static initialiser of
// Brindle, some of which already call game routines through gameBase.
__attribute__((constructor(101))) void captureGameBase() {
    setGameBase(os::mainModuleBase());
}

} // namespace

} // namespace brindle
