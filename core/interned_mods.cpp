/*
 * Collects the mod ids reachable from the ones to load, sorts them and builds parallel arrays
 * indexed by sorted position. A first pass walks the registry with an explicit stack; a second
 * lays out records, versions and dependencies, turning names into indices through indexOf.
 */
#include "core/interned_mods.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace brindle {
namespace {

const std::string noVersion;

// Uses find, since operator[] would add a default record for an unknown id.
const ModInfo* recordOf(std::string_view id) {
    const auto found = modRegistry.find(std::string(id));
    return found == modRegistry.end() ? nullptr : &found->second;
}

} // namespace

InternedMods internMods(const std::set<std::string>& modsToLoad) {
    // The views point into modsToLoad and the registry's records, which outlive this function.
    std::vector<std::string_view> found(modsToLoad.begin(), modsToLoad.end());
    std::unordered_set<std::string_view> seen(found.begin(), found.end());
    // Kept apart from seen because an id may first turn up as optional and later as required: it
    // is listed once but must still be expanded then.
    std::unordered_set<std::string_view> expanded(found.begin(), found.end());
    std::vector<std::string_view> toExpand(found.begin(), found.end());
    while (!toExpand.empty()) {
        const ModInfo* record = recordOf(toExpand.back());
        toExpand.pop_back();
        if (record == nullptr || !record->valid) {
            continue;
        }
        for (const ModDependency& d : record->dependencies) {
            if (seen.insert(d.id).second) {
                found.push_back(d.id);
            }
            if (d.kind == DependencyKind::Required && expanded.insert(d.id).second) {
                toExpand.push_back(d.id);
            }
        }
    }
    // string_view compares bytes as unsigned, as std::string and the registry's ordering do.
    std::sort(found.begin(), found.end());

    InternedMods mods;
    // The ids have to be complete and sorted before the loop below, because indexOf searches them
    // by bisection. Each dependency the loop looks up was added to found during the walk, so none
    // yields noMod.
    mods.ids.assign(found.begin(), found.end());
    mods.records.reserve(found.size());
    mods.versions.reserve(found.size());
    mods.dependencyStart.reserve(found.size() + 1);
    mods.dependencyStart.push_back(0);
    for (const std::string_view id : found) {
        const ModInfo* record = recordOf(id);
        mods.records.push_back(record);
        mods.versions.push_back(record == nullptr ? &noVersion : &record->version);
        // Only mods that can be examined need their entries; the others are never looked into.
        if (record != nullptr && record->valid && expanded.contains(id)) {
            for (const ModDependency& d : record->dependencies) {
                mods.dependencies.push_back({indexOf(mods, d.id), d.kind, d.order, &d});
            }
        }
        // Loading A, which requires B and optionally names C, with B valid and incompatible with
        // D, gives the offsets 0, 2, 3, 3, 3; equal neighbours mean that a mod has no entries
        // here.
        mods.dependencyStart.push_back(static_cast<std::uint32_t>(mods.dependencies.size()));
    }
    return mods;
}

ModIndex indexOf(const InternedMods& mods, const std::string& id) {
    const auto at = std::lower_bound(mods.ids.begin(), mods.ids.end(), id);
    return at == mods.ids.end() || *at != id ? noMod : static_cast<ModIndex>(at - mods.ids.begin());
}

} // namespace brindle
