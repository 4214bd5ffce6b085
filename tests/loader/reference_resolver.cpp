/*
 * Decides which mods can load and in what order, then fills the global load order and DLL lists;
 * failures go to the global error records. Mods are added one at a time, each on a copy of the
 * state accepted so far. A recursive check follows the required mods and gathers order edges,
 * after which the whole order is sorted anew from those edges. The copy replaces the accepted
 * state only when both steps succeed, so a failed mod leaves nothing in that state.
 */
#include "reference_resolver.hpp"

#include "core/api/brindle.hpp"
#include "core/load_order.hpp"
#include "core/message.hpp"
#include "core/records.hpp"

#include <string_view>

namespace loader_test::reference {

using brindle::addLoadError;
using brindle::DependencyKind;
using brindle::DependencyOrder;
using brindle::dllKindExternal;
using brindle::dllKindMod;
using brindle::formatMessage;
using brindle::ModDependency;
using brindle::ModInfo;
using brindle::modRegistry;
using brindle::severityCritical;

namespace {

constexpr std::string_view notInstalled = "\"{}\" was required but is not installed or is not a valid mod";
constexpr std::string_view incompatible = "Dependency Error: \"{}\" is incompatible with \"{}\"";
constexpr std::string_view versionMismatch =
    "Dependency Error: \"{}\" ({}) does not match the required version ({} {})";
constexpr std::string_view dependencyFailed = "Dependency Error: \"{}\" failed to load";

bool fail(const std::string& key, const std::string& message) {
    addLoadError(key, severityCritical, message);
    return false;
}

// An unreadable version makes versionCompare answer false, so such a condition counts as failed.
bool versionHolds(const std::string& version, const std::string& op, const std::string& required) {
    return op.empty() || versionCompare(version, op, required);
}

// Asks for from to come ahead of to. The edge is kept in both directions so that a pass can run
// over the graph from either end.
void addEdge(ResolverState& state, const std::string& from, const std::string& to) {
    state.successors[from].insert(to);
    state.predecessors[to].insert(from);
}

} // namespace

bool checkDependencies(ResolverState& state, const std::string& id) {
    if (state.checked.contains(id)) {
        return true;
    }
    // Marked before its dependencies are examined, which ends the recursion when A and B require
    // each other: the inner call for A returns true at once.
    state.checked.insert(id);

    const auto found = modRegistry.find(id);
    if (found == modRegistry.end() || !found->second.valid) {
        return fail(id, formatMessage(notInstalled, {id}));
    }
    const ModInfo& mod = found->second;

    // Catches what earlier mods declared about id. The error goes to the first declarer, not to
    // id: if A rules out B and B is examined later, it is filed under A.
    if (const auto it = state.incompatibleWith.find(id);
        it != state.incompatibleWith.end() && !it->second.empty()) {
        const std::string declarer = it->second.front();
        return fail(declarer, formatMessage(incompatible, {declarer, id}));
    }

    // Conditions set before id was examined are tested here. A mismatch is filed under the mod
    // that set the condition; if that mod required id, its own call then adds a failed-to-load
    // error.
    if (const auto it = state.requiredBy.find(id); it != state.requiredBy.end()) {
        for (const VersionRequirement& r : it->second) {
            if (!versionHolds(mod.version, r.op, r.version)) {
                const std::string requirer = r.requirerId;
                return fail(requirer, formatMessage(versionMismatch, {id, mod.version, r.op, r.version}));
            }
        }
    }

    for (const ModDependency& d : mod.dependencies) {
        // An id already marked is not examined again, so this entry has to be judged here.
        // Incompatibility comes first, whatever version condition it carries. A mod that names
        // itself lands here too.
        if (state.checked.contains(d.id)) {
            if (d.kind == DependencyKind::Incompatible) {
                return fail(id, formatMessage(incompatible, {id, d.id}));
            }
            // Only a valid record reaches checked without failing, but a failing one may be under
            // examination higher up; a missing record reads as an empty version.
            const auto dep = modRegistry.find(d.id);
            const std::string depVersion = dep == modRegistry.end() ? std::string() : dep->second.version;
            if (!versionHolds(depVersion, d.op, d.version)) {
                return fail(id, formatMessage(versionMismatch, {d.id, depVersion, d.op, d.version}));
            }
        }
        // Both lists must be filled before the recursive call below, because the examination of
        // d.id reads them.
        if (d.kind == DependencyKind::Incompatible) {
            state.incompatibleWith[d.id].push_back(id);
        }
        if (!d.op.empty()) {
            state.requiredBy[d.id].push_back({id, d.op, d.version});
        }
        // The edge is added even if d.id is optional and never examined, so the sort can meet ids
        // outside the checked set.
        if (d.order == DependencyOrder::Before) {
            addEdge(state, d.id, id);
        } else if (d.order == DependencyOrder::After) {
            addEdge(state, id, d.id);
        }
        if (d.kind == DependencyKind::Required && !checkDependencies(state, d.id)) {
            return fail(id, formatMessage(dependencyFailed, {d.id}));
        }
    }
    return true;
}

namespace {

constexpr std::string_view circularOrder = "Circular load order {}";

std::string joined(const auto& ids, std::string_view separator) {
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty()) {
            text += separator;
        }
        text += id;
    }
    return text;
}

// The cycle as "a > b > a". When the ids left over lie on no cycle (they wait on ids that are
// never placed), the search ends with an empty path; the user is then shown the stuck ids.
std::string cycleText(EdgeMap& successors, const std::set<std::string>& left) {
    std::vector<std::string> path;
    std::set<std::string> visited;
    if (findCycle(successors, path, visited, *left.begin())) {
        return joined(path, " > ") + " > " + path.front();
    }
    return joined(left, ", ");
}

} // namespace

// Places ids whose predecessors are all placed, using up edges as it goes; nodes keeps the stuck
// ones. The newest ready id is taken first, so unconnected A and B come out as B, A. An id known
// only as a successor can be placed too.
void topoSortPass(ResolverState& state, EdgeMap& successors, EdgeMap& predecessors,
                  std::set<std::string>& nodes) {
    std::vector<std::string> ready;
    for (const std::string& n : nodes) {
        const auto p = predecessors.find(n);
        if (p == predecessors.end() || p->second.empty()) {
            ready.push_back(n);
        }
    }
    while (!ready.empty()) {
        std::string x = std::move(ready.back());
        ready.pop_back();
        nodes.erase(x);
        state.order.push_back(x);
        const auto s = successors.find(x);
        if (s == successors.end()) {
            continue;
        }
        for (const std::string& y : s->second) {
            auto& waiting = predecessors[y];
            waiting.erase(x);
            if (waiting.empty()) {
                ready.push_back(y);
            }
        }
        s->second.clear();
    }
}

// Depth-first search for a cycle through the id the outermost call starts with. For a > b > a the
// path holds just a and b. Ids leave path and visited on the way back, so a failed search ends
// with an empty path.
bool findCycle(EdgeMap& successors, std::vector<std::string>& path, std::set<std::string>& visited,
               const std::string& id) {
    if (!path.empty() && id == path.front()) {
        return true;
    }
    if (visited.contains(id)) {
        return false;
    }
    path.push_back(id);
    visited.insert(id);
    if (const auto s = successors.find(id); s != successors.end()) {
        for (const std::string& m : s->second) {
            if (findCycle(successors, path, visited, m)) {
                return true;
            }
        }
    }
    visited.erase(id);
    path.pop_back();
    return false;
}

bool computeLoadOrder(ResolverState& state, const std::string& addedId) {
    state.order.clear();
    // The passes use up edges, so they work on copies; the state's own edges are needed again for
    // the next mod.
    EdgeMap successors = state.successors;
    EdgeMap predecessors = state.predecessors;
    std::set<std::string> nodes = state.checked;
    topoSortPass(state, successors, predecessors, nodes);
    if (!nodes.empty()) {
        // With the maps swapped, the same pass works from the other end, taking ids that have no
        // successors left.
        topoSortPass(state, predecessors, successors, nodes);
    }
    if (nodes.empty()) {
        return true;
    }
    addLoadError(addedId, severityCritical, formatMessage(circularOrder, {cycleText(successors, nodes)}));
    return false;
}

void resolveLoadOrder(const std::set<std::string>& modsToLoad) {
    ResolverState main;
    for (const std::string& id : modsToLoad) {
        // Error records are global and outlive a discarded trial, so a missing mod required by two
        // others is reported twice.
        ResolverState trial = main;
        if (checkDependencies(trial, id) && computeLoadOrder(trial, id)) {
            main = std::move(trial);
        }
    }
    for (const std::string& placed : main.order) {
        // The creating lookup leaves a default record for an id without a folder; the loader
        // removes those before loading anything.
        const ModInfo& mod = modRegistry[placed];
        brindle::loadOrder.push_back(mod.id);
        auto& dlls = brindle::modDlls[mod.id];
        for (const std::string& path : mod.externalDLLs) {
            dlls.push_back({path, dllKindExternal});
        }
        dlls.push_back({mod.modDLL, dllKindMod});
    }
}

} // namespace loader_test::reference
