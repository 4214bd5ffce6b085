// The first resolver and load order, kept as the reference the flat one is compared with: ids as
// strings, ordered sets and hash maps of strings, a full copy of them per mod, and a cycle search
// that enumerates simple paths (exponential; only ever run on small inputs here).
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace loader_test::reference {

struct VersionRequirement {
    std::string requirerId;
    std::string op;
    std::string version;
};

using EdgeMap = std::unordered_map<std::string, std::set<std::string>>;

struct ResolverState {
    std::set<std::string> checked;
    std::unordered_map<std::string, std::vector<VersionRequirement>> requiredBy;
    std::unordered_map<std::string, std::vector<std::string>> incompatibleWith;
    EdgeMap successors;
    EdgeMap predecessors;
    std::vector<std::string> order;
};

bool checkDependencies(ResolverState& state, const std::string& id);

// Fills brindle::loadOrder and brindle::modDlls and files errors exactly as the loader does.
void resolveLoadOrder(const std::set<std::string>& modsToLoad);

bool computeLoadOrder(ResolverState& state, const std::string& addedId);

void topoSortPass(ResolverState& state, EdgeMap& successors, EdgeMap& predecessors,
                  std::set<std::string>& nodes);

bool findCycle(EdgeMap& successors, std::vector<std::string>& path, std::set<std::string>& visited,
               const std::string& id);

} // namespace loader_test::reference
