#include "core/resolver.hpp"

#include "core/api/brindle.hpp"
#include "core/message.hpp"
#include "core/records.hpp"

#include <string_view>

namespace brindle {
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

void addEdge(ResolverState& state, const std::string& from, const std::string& to) {
    state.successors[from].insert(to);
    state.predecessors[to].insert(from);
}

} // namespace

bool checkDependencies(ResolverState& state, const std::string& id) {
    if (state.checked.contains(id)) {
        return true;
    }
    state.checked.insert(id);

    const auto found = modRegistry.find(id);
    if (found == modRegistry.end() || !found->second.valid) {
        return fail(id, formatMessage(notInstalled, {id}));
    }
    const ModInfo& mod = found->second;

    if (const auto it = state.incompatibleWith.find(id);
        it != state.incompatibleWith.end() && !it->second.empty()) {
        const std::string declarer = it->second.front();
        return fail(declarer, formatMessage(incompatible, {declarer, id}));
    }

    if (const auto it = state.requiredBy.find(id); it != state.requiredBy.end()) {
        for (const VersionRequirement& r : it->second) {
            if (!versionHolds(mod.version, r.op, r.version)) {
                const std::string requirer = r.requirerId;
                return fail(requirer, formatMessage(versionMismatch, {id, mod.version, r.op, r.version}));
            }
        }
    }

    for (const ModDependency& d : mod.dependencies) {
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
        if (d.kind == DependencyKind::Incompatible) {
            state.incompatibleWith[d.id].push_back(id);
        }
        if (!d.op.empty()) {
            state.requiredBy[d.id].push_back({id, d.op, d.version});
        }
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

} // namespace brindle
