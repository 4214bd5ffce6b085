// Dependency checking: whether a mod and everything it requires may be loaded, and the ordering
// edges and pending conditions its manifest adds.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace brindle {

// A version condition put on a mod before that mod was examined.
struct VersionRequirement {
    std::string requirerId;
    std::string op;
    std::string version;

    bool operator==(const VersionRequirement&) const = default;
};

using EdgeMap = std::unordered_map<std::string, std::set<std::string>>;

// One resolution. A plain value: a copy shares nothing with its source, so a mod can be tried
// on a copy that is thrown away when it fails.
struct ResolverState {
    std::set<std::string> checked;
    std::unordered_map<std::string, std::vector<VersionRequirement>> requiredBy;
    std::unordered_map<std::string, std::vector<std::string>> incompatibleWith;
    EdgeMap successors;   // A -> every B that loads after A
    EdgeMap predecessors; // B -> every A that loads before B
    std::vector<std::string> order;
};

// Examines id against state, filing one critical error per failing level. True when the mod
// and every mod it requires, recursively, pass.
bool checkDependencies(ResolverState& state, const std::string& id);

} // namespace brindle
