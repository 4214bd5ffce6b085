// Brindle's exports for mods. Include this header alone; the functions are resolved against the
// loader when the mod's library is loaded. Mods must be built with the same compiler and standard
// library as Brindle, because std::string crosses the boundary.
#pragma once

#include <string>

#if defined(_WIN32)
#if defined(BRINDLE_BUILDING_CORE)
#define BRINDLE_API extern "C" __declspec(dllexport)
#else
#define BRINDLE_API extern "C" __declspec(dllimport)
#endif
#define BRINDLE_MOD_EXPORT extern "C" __declspec(dllexport)
#else
#define BRINDLE_API extern "C" __attribute__((visibility("default")))
#define BRINDLE_MOD_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The exports return std::string by value with C linkage; both sides share one standard library.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

// Mod queries: only mods whose own DLL loaded count; anything else answers false, "" or null.
// No export lets an exception out; one that cannot build its answer gives the same empty one.
BRINDLE_API bool isModLoaded [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API bool isDLLLoaded [[nodiscard]] (const std::string& dllName) noexcept;
BRINDLE_API std::string getModDLL [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModPath [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModVersion [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModName [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModAuthor [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModDescription [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API void* getModHandle [[nodiscard]] (const std::string& id) noexcept;
BRINDLE_API std::string getModloaderVersion [[nodiscard]] () noexcept;
BRINDLE_API std::string getGameVersion [[nodiscard]] () noexcept;

// Whether version stands in relation op ("==", "!=", "<", "<=", ">", ">=") to required,
// comparing dotted numbers piece by piece; an empty op is always true.
BRINDLE_API bool versionCompare
    [[nodiscard]] (const std::string& version, const std::string& op, const std::string& required) noexcept;

// Creates a hook on target (switched off) and returns the hook engine's status, 0 on success.
// The hook overwrites target's first five bytes with a jump. Branches inside target's own function
// are checked: a target whose code jumps back into those bytes, or whose flow the check cannot
// follow, is refused. Code elsewhere that jumps into them cannot be seen: hooking a function that
// another function enters a few bytes past its start (some C libraries' mempcpy jumps into memmove)
// breaks that other function.
BRINDLE_API int Hook [[nodiscard]] (void* target, void* detour, void** original) noexcept;
// Switches on every hook created on target; returns the hook engine's status.
BRINDLE_API int EnableHook [[nodiscard]] (void* target) noexcept;

// Opens a console whose typed lines go to the game's command queue. Only the first call acts. A
// process started without standard input gets a console that reads nothing.
BRINDLE_API void startConsole() noexcept;

// The address of the game function with this id (0 to 833); null for any other id, and for an id whose
// offset this build of Brindle does not know.
BRINDLE_API void* getFuncAddr [[nodiscard]] (int id) noexcept;

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// A mod may export this; Brindle calls it once with the mod's id right after loading the DLL.
// The reference stays valid until the process exits.
//   BRINDLE_MOD_EXPORT void setModID(const std::string& id);
