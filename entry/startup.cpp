#include "entry/startup.hpp"

#include "core/console.hpp"
#include "core/loader.hpp"
#include "entry/game_hooks.hpp"
#include "platform/os/memory.hpp"

namespace brindle {

void* selfModule = nullptr;
MH_STATUS (*initHookEngine)() = MH_Initialize;

namespace {

constexpr int windowsTrue = 1;
constexpr int windowsFalse = 0;

} // namespace

bool initModloader() {
    if (initHookEngine() != MH_OK) {
        return false;
    }
    // Loading may end early; the hooks are wanted all the same.
    loadMods();
    {
        // Where the kernel cannot be asked about one address, the six hooks share one reading of
        // the memory map, read again only after the engine's own changes.
        const os::MemoryBatch batch;
        createGameHooks();
    }
    return true;
}

int DllMain(void* module, std::uint32_t reason, void*) {
    switch (reason) {
    case processAttach:
        // Stored before start-up, so a detach after a refused attach still passes the null check
        // and stops the console reader.
        selfModule = module;
        return initModloader() ? windowsTrue : windowsFalse;
    case processDetach:
        if (selfModule != nullptr) {
            stopConsoleReader();
        }
        return windowsTrue;
    default:
        return windowsTrue;
    }
}

} // namespace brindle
