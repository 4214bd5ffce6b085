// Mod records, the process-wide registries the loader fills and the filing of load errors.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brindle {

enum class DependencyKind : std::int32_t { Required = 0, Optional = 1, Incompatible = 2 };
enum class DependencyOrder : std::int32_t { None = 0, Before = 1, After = 2 };

struct ModDependency {
    std::string id;
    DependencyOrder order = DependencyOrder::None;
    DependencyKind kind = DependencyKind::Required;
    std::string op;
    std::string version;

    bool operator==(const ModDependency&) const = default;
};

struct ModInfo {
    void* handle = nullptr; // module of the mod DLL once it loaded
    std::string id;
    std::string path;
    std::string name;
    std::string author = "Unknown";
    std::string description;
    std::string version;
    std::string gameVersion;
    std::string modDLL;
    std::vector<std::string> externalDLLs;
    std::vector<ModDependency> dependencies;
    bool valid = false;
};

inline constexpr std::int32_t severityWarning = 0;
inline constexpr std::int32_t severityCritical = 1;

struct LoadError {
    std::string modKey;
    std::int32_t severity = severityCritical;
    std::string message;

    bool operator==(const LoadError&) const = default;
};

inline constexpr std::uint32_t dllKindMod = 0;
inline constexpr std::uint32_t dllKindExternal = 1;

struct DllEntry {
    std::string path;
    std::uint32_t kind = dllKindMod;

    bool operator==(const DllEntry&) const = default;
};

using ErrorLists = std::unordered_map<std::string, std::vector<LoadError>>;

// std::map<std::string, ...> orders keys byte-wise, which is the order mod ids sort in.
extern std::map<std::string, ModInfo> modRegistry;
extern std::unordered_set<std::string> loadedMods;
extern ErrorLists criticalErrors;
extern ErrorLists loadWarnings;
extern std::int32_t criticalErrorCount;
extern std::int32_t warningCount;

// Files one problem under key: severity 1 goes to criticalErrors, 0 to loadWarnings.
void addLoadError(const std::string& key, int severity, const std::string& message);

// Enters a record under its id unless a record already sits there; the first one stays.
void enterRecord(ModInfo record);

} // namespace brindle
