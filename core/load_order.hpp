// The load order: which of the mods to load pass their checks, in which order their DLLs load,
// and which DLLs each of them brings.
#pragma once

#include "core/interned_mods.hpp"
#include "core/records.hpp"
#include "core/resolver.hpp"

#include <set>
#include <span>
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

// The ordering edges in both directions, each row ascending.
class OrderGraph {
  public:
    // edges ascending by (from, to), without repeats, between nodes below nodeCount.
    void build(std::size_t nodeCount, std::span<const Edge> edges) {
        buildForward(nodeCount, edges);
        buildPredecessors(edges);
    }
    // The successor rows and each node's number of predecessors: all the first pass needs.
    void buildForward(std::size_t nodeCount, std::span<const Edge> edges);
    // The predecessor rows, for the second pass and the cycle search, from the same edges.
    void buildPredecessors(std::span<const Edge> edges);

    [[nodiscard]] std::size_t size() const { return predecessorCount_.size(); }
    [[nodiscard]] std::span<const ModIndex> successors(ModIndex n) const {
        return row(successorStart_, successorList_, n);
    }
    [[nodiscard]] std::span<const ModIndex> predecessors(ModIndex n) const {
        return row(predecessorStart_, predecessorList_, n);
    }

    [[nodiscard]] const std::vector<std::uint32_t>& predecessorCount() const { return predecessorCount_; }
    [[nodiscard]] const std::vector<std::uint32_t>& successorStart() const { return successorStart_; }
    [[nodiscard]] const std::vector<std::uint32_t>& predecessorStart() const { return predecessorStart_; }
    [[nodiscard]] const std::vector<ModIndex>& successorList() const { return successorList_; }
    [[nodiscard]] const std::vector<ModIndex>& predecessorList() const { return predecessorList_; }

  private:
    static std::span<const ModIndex> row(const std::vector<std::uint32_t>& start,
                                         const std::vector<ModIndex>& list, ModIndex n) {
        return std::span(list).subspan(start[n], start[n + 1] - start[n]);
    }

    std::vector<std::uint32_t> predecessorCount_;
    std::vector<std::uint32_t> successorStart_{0};
    std::vector<ModIndex> successorList_;
    std::vector<std::uint32_t> predecessorStart_{0};
    std::vector<ModIndex> predecessorList_;
};

// Working memory of computeLoadOrder, kept from one mod to the next.
struct OrderScratch {
    std::vector<Edge> edges;
    OrderGraph graph;
    std::vector<std::uint8_t> placed;
    std::vector<std::uint32_t> waiting;
    std::vector<ModIndex> ready;
    std::size_t left = 0; // nodes of checked not placed yet
};

// Recomputes state.order over state.checked from scratch. False, after filing "Circular load
// order {}" under addedId, when some ids cannot be placed.
[[nodiscard]] bool computeLoadOrder(const InternedMods& mods, ResolverState& state, ModIndex addedId,
                                    OrderScratch& scratch);

// Which pass of Kahn's procedure: along the edges, or against them for what the first one left.
enum class PassDirection { Forward, Reversed };

// One pass of Kahn's procedure with a last-in, first-out stack over the nodes of checked not yet
// placed, appending to state.order. Nodes outside checked that become ready are placed too.
void topoSortPass(ResolverState& state, const OrderGraph& graph, PassDirection direction,
                  OrderScratch& scratch);

// Over the edges between nodes not placed: the cycle through start that a depth-first search
// taking successors in ascending order meets first, in path; false, with an empty path, when
// start lies on no cycle. Linear in the size of the graph.
[[nodiscard]] bool findCycle(const OrderGraph& graph, std::span<const std::uint8_t> placed, ModIndex start,
                             std::vector<ModIndex>& path);

} // namespace brindle
