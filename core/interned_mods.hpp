// The mods one resolution can reach, each id interned once to a small integer. Indices follow
// ascending id order, so comparing two indices compares their ids.
#pragma once

#include "core/records.hpp"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace brindle {

using ModIndex = std::int32_t;
inline constexpr ModIndex noMod = -1;

// One dependency entry with its id interned; op and version stay in the registry's record.
struct InternedDependency {
    ModIndex id;
    DependencyKind kind;
    DependencyOrder order;
    const ModDependency* entry;
};

struct InternedMods {
    std::vector<std::string> ids;
    std::vector<const ModInfo*> records;          // null where modRegistry has no record
    std::vector<const std::string*> versions;     // the record's version, or an empty text
    std::vector<std::uint32_t> dependencyStart;   // ids.size() + 1 offsets into dependencies
    std::vector<InternedDependency> dependencies; // per mod, in the record's order

    [[nodiscard]] std::size_t size() const { return ids.size(); }
    [[nodiscard]] std::span<const InternedDependency> dependenciesOf(ModIndex id) const {
        return std::span(dependencies)
            .subspan(dependencyStart[id], dependencyStart[id + 1] - dependencyStart[id]);
    }
};

// Interns the ids to load, every id a valid record among them names, and so on through required
// dependencies (the only ones examined in turn). Reads modRegistry, which must not change while
// the result is in use.
[[nodiscard]] InternedMods internMods(const std::set<std::string>& modsToLoad);

// The index of id, or noMod.
[[nodiscard]] ModIndex indexOf(const InternedMods& mods, const std::string& id);

} // namespace brindle
