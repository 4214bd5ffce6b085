// Brindle's own x86-64 inline-hook engine: several hooks per target, told apart by identifier.
#pragma once

#include <cstdint>
#include <vector>

enum MH_STATUS : std::int32_t {
    MH_OK = 0,
    MH_ERROR_ALREADY_INITIALIZED,
    MH_ERROR_NOT_INITIALIZED,
    MH_ERROR_ALREADY_CREATED,
    MH_ERROR_NOT_CREATED,
    MH_ERROR_NOT_EXECUTABLE,
    MH_ERROR_UNSUPPORTED_FUNCTION,
    MH_ERROR_MEMORY_ALLOC,
    MH_ERROR_MEMORY_PROTECT,
};

// Prepares the engine; must come before every other call, once.
MH_STATUS MH_Initialize() noexcept;

// Creates a switched-off hook that sends calls of target to detour. *original receives an address
// that runs the hooks on target created before this one (those switched on), then target's own code.
MH_STATUS MH_CreateHookEx(std::uintptr_t id, void* target, void* detour, void** original) noexcept;

// Switches on hook (id, target); id 0 switches on every hook on target, and id 0 with a null
// target every hook created so far. A target that cannot be switched on does not keep the others
// off; the status is then the first failure's.
MH_STATUS MH_EnableHookEx(std::uintptr_t id, void* target) noexcept;

struct MH_EnableFailure {
    void* target;
    MH_STATUS status;
};

// The targets that the last MH_EnableHookEx could not switch on, in address order.
std::vector<MH_EnableFailure> MH_LastEnableFailures();

// One plain sentence per status.
const char* MH_StatusToString(MH_STATUS status) noexcept;

// Address of the instruction that stopped the last failed creation (null when none did).
const void* MH_LastFailureAddress() noexcept;
