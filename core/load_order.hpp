// The load order: which of the mods to load pass their checks, in which order their DLLs load,
// and which DLLs each of them brings.
#pragma once

#include "core/records.hpp"
#include "core/resolver.hpp"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace brindle {

// Ids in load order. setModID receives references to these elements, so after start-up the
// vector is never changed.
extern std::vector<std::string> loadOrder;
// Per id: its external DLLs in manifest order, then its own DLL.
extern std::unordered_map<std::string, std::vector<DllEntry>> modDlls;

// Checks every id (ascending), keeps those whose check and order succeed, fills loadOrder and modDlls.
void resolveLoadOrder(const std::set<std::string>& modsToLoad);

// Recomputes state.order over state.checked. False, after filing "Circular load order {}" under
// addedId, when some ids cannot be placed.
bool computeLoadOrder(ResolverState& state, const std::string& addedId);

// One pass of Kahn's procedure with a last-in, first-out stack, appending to state.order and
// consuming the edges and nodes it is given.
void topoSortPass(ResolverState& state, EdgeMap& successors, EdgeMap& predecessors,
                  std::set<std::string>& nodes);

// Depth-first search for a way from id back to the first id of path; path then holds the cycle.
bool findCycle(EdgeMap& successors, std::vector<std::string>& path, std::set<std::string>& visited,
               const std::string& id);

} // namespace brindle
