/*
 * Keeps the process-wide registries and files mod records and load errors into them.
 */
#include "core/records.hpp"

#include <utility>

namespace brindle {

std::map<std::string, ModInfo> modRegistry;
std::unordered_set<std::string> loadedMods;
ErrorLists criticalErrors;
ErrorLists loadWarnings;
std::int32_t criticalErrorCount = 0;
std::int32_t warningCount = 0;

void addLoadError(const std::string& key, int severity, const std::string& message) {
    // Any severity other than severityCritical, say 2, is filed and counted as a warning.
    const bool critical = severity == severityCritical;
    ErrorLists& lists = critical ? criticalErrors : loadWarnings;
    lists[key].push_back(LoadError{key, severity, message});
    ++(critical ? criticalErrorCount : warningCount);
}

void enterRecord(ModInfo record) {
    // A separate copy, so moving the key leaves the stored record's own id intact.
    std::string key = record.id;
    modRegistry.try_emplace(std::move(key), std::move(record));
}

} // namespace brindle
