// Dependency checking: whether a mod and everything it requires may be loaded, and the ordering
// edges and pending conditions its manifest adds.
#pragma once

#include "core/interned_mods.hpp"

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace brindle {

// A version condition put on a mod before that mod was examined, in a list threaded through one
// flat array.
struct VersionRequirement {
    ModIndex requirer;
    const ModDependency* condition; // its op and version
    std::int32_t next;              // the next condition on the same mod, or -1
};

// Per mod, the conditions in the order recorded.
struct RequirementLists {
    std::vector<std::int32_t> first; // per mod, -1 when none
    std::vector<std::int32_t> last;
    std::vector<VersionRequirement> entries;

    void append(ModIndex on, ModIndex requirer, const ModDependency* condition);
};

// An ordering edge: from loads before to.
struct Edge {
    ModIndex from;
    ModIndex to;

    auto operator<=>(const Edge&) const = default;
};

// The ordering edges as a set: an ascending run without repeats, then the edges added since.
class EdgeSet {
  public:
    void add(Edge edge) { edges_.push_back(edge); }
    // Folds the edges added since into the ascending run; scratch is working memory.
    void normalise(std::vector<Edge>& scratch);
    // Every edge once, ascending by (from, to); valid after normalise.
    [[nodiscard]] std::span<const Edge> ascending() const { return edges_; }

  private:
    std::vector<Edge> edges_;
    std::size_t sorted_ = 0;
};

// One resolution over the interned mods. A plain value of flat arrays: a copy shares nothing with
// its source, so a mod can be tried on a copy that is thrown away when it fails.
struct ResolverState {
    explicit ResolverState(std::size_t modCount)
        : checked(modCount, 0), requiredBy{std::vector<std::int32_t>(modCount, -1),
                                           std::vector<std::int32_t>(modCount, -1),
                                           {}},
          incompatibleWith(modCount, noMod) {}

    std::vector<std::uint8_t> checked; // per mod: its examination has begun
    RequirementLists requiredBy;
    // Per mod: the first mod that declared it incompatible before it was examined; only the first
    // is ever reported.
    std::vector<ModIndex> incompatibleWith;
    // Each edge is held once; the order builds both directions from it.
    EdgeSet successors;
    std::vector<ModIndex> order;
    // Every checked index and every end of an edge lies below this, so the order need not look
    // further: mods come in ascending order, and most name mods that came before them.
    std::size_t inPlay = 0;
};

// Examines id against state, filing one critical error per failing level. True when the mod
// and every mod it requires, recursively, pass. Works with a stack of its own, so a chain of
// any length is examined without deep recursion.
[[nodiscard]] bool checkDependencies(const InternedMods& mods, ResolverState& state, ModIndex id);

} // namespace brindle
