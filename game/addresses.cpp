#include "game/addresses.hpp"

#include "platform/os/module.hpp"

namespace brindle {

std::uintptr_t gameBase = 0;

void setGameBase(std::uintptr_t base) {
    gameBase = base;
}

namespace {

// Runs before every other static initialiser of Brindle, some of which already call game routines
// through gameBase: priority 101 is the first one open to programs; Microsoft's compiler has the
// library segment for the same purpose.
#if defined(_MSC_VER)
#pragma init_seg(lib)
const bool gameBaseCaptured = (setGameBase(os::mainModuleBase()), true);
#else
__attribute__((constructor(101))) void captureGameBase() {
    setGameBase(os::mainModuleBase());
}
#endif

} // namespace

} // namespace brindle
