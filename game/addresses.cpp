#include "game/addresses.hpp"

#include "platform/os/module.hpp"

namespace brindle {

std::uintptr_t gameBase = 0;
std::uintptr_t consoleLineMutex = 0;
std::uintptr_t consoleLineQueue = 0;
std::uintptr_t textureCache = 0;

void setGameBase(std::uintptr_t base) {
    gameBase = base;
    consoleLineMutex = base + consoleLineMutexOffset;
    consoleLineQueue = base + consoleLineQueueOffset;
    textureCache = base + textureCacheOffset;
}

namespace {

// Priority 101 is the first one open to programs: this runs before every other static initialiser of
// Brindle, some of which already call game routines through gameBase.
__attribute__((constructor(101))) void captureGameBase() {
    setGameBase(os::mainModuleBase());
}

} // namespace

} // namespace brindle
