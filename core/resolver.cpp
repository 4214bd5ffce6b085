#include "core/resolver.hpp"

#include "core/api/brindle.hpp"
#include "core/message.hpp"

#include <algorithm>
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

// Marks id as examined and runs the checks on the mod itself: its record, incompatibilities and
// conditions declared before it. False after filing.
bool beginExamination(const InternedMods& mods, ResolverState& state, ModIndex id) {
    state.checked[id] = 1;
    state.inPlay = std::max(state.inPlay, static_cast<std::size_t>(id) + 1);
    const std::string& name = mods.ids[id];
    const ModInfo* record = mods.records[id];
    if (record == nullptr || !record->valid) {
        return fail(name, formatMessage(notInstalled, {name}));
    }
    if (const ModIndex declarer = state.incompatibleWith[id]; declarer != noMod) {
        return fail(mods.ids[declarer], formatMessage(incompatible, {mods.ids[declarer], name}));
    }
    for (std::int32_t r = state.requiredBy.first[id]; r != -1; r = state.requiredBy.entries[r].next) {
        const VersionRequirement& requirement = state.requiredBy.entries[r];
        const ModDependency& condition = *requirement.condition;
        if (!versionHolds(record->version, condition.op, condition.version)) {
            return fail(
                mods.ids[requirement.requirer],
                formatMessage(versionMismatch, {name, record->version, condition.op, condition.version}));
        }
    }
    return true;
}

// Tests one entry of id's manifest against what is already examined and records its condition,
// incompatibility and edge. False after filing under id.
bool recordDependency(const InternedMods& mods, ResolverState& state, ModIndex id,
                      const InternedDependency& d) {
    const ModDependency& entry = *d.entry;
    if (state.checked[d.id]) {
        if (d.kind == DependencyKind::Incompatible) {
            return fail(mods.ids[id], formatMessage(incompatible, {mods.ids[id], entry.id}));
        }
        // Only a valid record reaches checked without failing, but a failing one may be under
        // examination further down the stack; a missing record reads as an empty version.
        const std::string& version = *mods.versions[d.id];
        if (!versionHolds(version, entry.op, entry.version)) {
            return fail(mods.ids[id],
                        formatMessage(versionMismatch, {entry.id, version, entry.op, entry.version}));
        }
    }
    if (d.kind == DependencyKind::Incompatible && state.incompatibleWith[d.id] == noMod) {
        state.incompatibleWith[d.id] = id;
    }
    if (!entry.op.empty()) {
        state.requiredBy.append(d.id, id, &entry);
    }
    if (d.order == DependencyOrder::Before) {
        state.successors.add({d.id, id});
    } else if (d.order == DependencyOrder::After) {
        state.successors.add({id, d.id});
    }
    if (d.order != DependencyOrder::None) {
        state.inPlay = std::max(state.inPlay, static_cast<std::size_t>(std::max(d.id, id)) + 1);
    }
    return true;
}

} // namespace

void RequirementLists::append(ModIndex on, ModIndex requirer, const ModDependency* condition) {
    const auto at = static_cast<std::int32_t>(entries.size());
    entries.push_back({requirer, condition, -1});
    if (last[on] == -1) {
        first[on] = at;
    } else {
        entries[last[on]].next = at;
    }
    last[on] = at;
}

void EdgeSet::normalise(std::vector<Edge>& scratch) {
    const auto added = edges_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    std::sort(added, edges_.end());
    constexpr std::size_t fewEdges = 8;
    if (edges_.size() - sorted_ <= fewEdges) {
        // One mod adds an edge or two: move each into place.
        scratch.assign(added, edges_.end());
        edges_.resize(sorted_);
        for (const Edge& edge : scratch) {
            const auto at = std::lower_bound(edges_.begin(), edges_.end(), edge);
            if (at == edges_.end() || *at != edge) {
                edges_.insert(at, edge);
            }
        }
    } else {
        scratch.resize(edges_.size());
        const auto merged = std::merge(edges_.begin(), added, added, edges_.end(), scratch.begin());
        scratch.erase(std::unique(scratch.begin(), merged), scratch.end());
        edges_.swap(scratch);
    }
    sorted_ = edges_.size();
}

bool checkDependencies(const InternedMods& mods, ResolverState& state, ModIndex id) {
    if (state.checked[id]) {
        return true;
    }
    if (!beginExamination(mods, state, id)) {
        return false;
    }
    // The mods under examination, each with the index of its next entry: the innermost on top.
    struct Examination {
        ModIndex id;
        std::uint32_t next;
    };
    std::vector<Examination> stack{{id, mods.dependencyStart[id]}};
    // A failure is reported once more, as "failed to load", by every mod that reached it.
    const auto failOutwards = [&](ModIndex failed) {
        while (!stack.empty()) {
            const ModIndex requirer = stack.back().id;
            stack.pop_back();
            fail(mods.ids[requirer], formatMessage(dependencyFailed, {mods.ids[failed]}));
            failed = requirer;
        }
        return false;
    };
    while (!stack.empty()) {
        const ModIndex current = stack.back().id;
        const std::uint32_t next = stack.back().next;
        if (next == mods.dependencyStart[current + 1]) {
            stack.pop_back();
            continue;
        }
        ++stack.back().next;
        const InternedDependency& d = mods.dependencies[next];
        if (!recordDependency(mods, state, current, d)) {
            stack.pop_back();
            return failOutwards(current);
        }
        if (d.kind == DependencyKind::Required && !state.checked[d.id]) {
            if (!beginExamination(mods, state, d.id)) {
                return failOutwards(d.id);
            }
            stack.push_back({d.id, mods.dependencyStart[d.id]});
        }
    }
    return true;
}

} // namespace brindle
