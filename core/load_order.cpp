#include "core/load_order.hpp"

#include "core/message.hpp"

#include <algorithm>
#include <string_view>

namespace brindle {

std::vector<std::string> loadOrder;
std::unordered_map<std::string, std::vector<DllEntry>> modDlls;

namespace {

constexpr std::string_view circularOrder = "Circular load order {}";

// The separator goes between texts once the result is no longer empty.
std::string joined(const InternedMods& mods, const auto& indices, std::string_view separator) {
    std::string text;
    for (const ModIndex n : indices) {
        if (!text.empty()) {
            text += separator;
        }
        text += mods.ids[n];
    }
    return text;
}

// The smallest id of checked that no pass placed, or noMod.
ModIndex firstLeft(const ResolverState& state, std::span<const std::uint8_t> placed) {
    for (std::size_t n = 0; n < placed.size(); ++n) {
        if (state.checked[n] && !placed[n]) {
            return static_cast<ModIndex>(n);
        }
    }
    return noMod;
}

// The cycle as "a > b > a". When the ids left over lie on no cycle (they wait on ids that are
// never placed), the search ends with an empty path; the user is then shown the stuck ids.
std::string cycleText(const InternedMods& mods, const ResolverState& state, const OrderScratch& scratch,
                      ModIndex start) {
    std::vector<ModIndex> path;
    if (findCycle(scratch.graph, scratch.placed, start, path)) {
        return joined(mods, path, " > ") + " > " + mods.ids[path.front()];
    }
    std::vector<ModIndex> left;
    for (std::size_t n = 0; n < scratch.placed.size(); ++n) {
        if (state.checked[n] && !scratch.placed[n]) {
            left.push_back(static_cast<ModIndex>(n));
        }
    }
    return joined(mods, left, ", ");
}

} // namespace

void OrderGraph::buildForward(std::size_t nodeCount, std::span<const Edge> edges) {
    // Edges come ascending by (from, to): the successor rows are their targets as they stand.
    predecessorCount_.assign(nodeCount, 0);
    successorStart_.assign(nodeCount + 1, 0);
    successorList_.resize(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        ++successorStart_[edges[i].from + 1];
        ++predecessorCount_[edges[i].to];
        successorList_[i] = edges[i].to;
    }
    for (std::size_t n = 0; n < nodeCount; ++n) {
        successorStart_[n + 1] += successorStart_[n];
    }
}

void OrderGraph::buildPredecessors(std::span<const Edge> edges) {
    // First each row's end; the edges, taken from the last, then fill every row from its end
    // down to its start, ascending, and leave the start behind.
    const std::size_t nodeCount = predecessorCount_.size();
    predecessorStart_.resize(nodeCount + 1);
    std::uint32_t end = 0;
    for (std::size_t n = 0; n < nodeCount; ++n) {
        end += predecessorCount_[n];
        predecessorStart_[n] = end;
    }
    predecessorStart_[nodeCount] = end;
    predecessorList_.resize(edges.size());
    for (auto e = edges.rbegin(); e != edges.rend(); ++e) {
        predecessorList_[--predecessorStart_[e->to]] = e->from;
    }
}

namespace {

template <PassDirection direction>
void sortPass(ResolverState& state, const OrderGraph& graph, OrderScratch& scratch) {
    constexpr bool forward = direction == PassDirection::Forward;
    const std::size_t nodeCount = graph.size();
    const std::uint32_t* waitCount = graph.predecessorCount().data();
    const std::uint32_t* waitStart = graph.successorStart().data();
    const std::uint32_t* leadStart = (forward ? graph.successorStart() : graph.predecessorStart()).data();
    const ModIndex* leadList = (forward ? graph.successorList() : graph.predecessorList()).data();
    const std::uint8_t* checked = state.checked.data();
    std::uint8_t* placed = scratch.placed.data();
    scratch.waiting.resize(nodeCount);
    std::uint32_t* waiting = scratch.waiting.data();
    // Every node is pushed at most once per pass.
    scratch.ready.resize(nodeCount);
    ModIndex* ready = scratch.ready.data();
    std::size_t top = 0;
    const std::size_t orderStart = state.order.size();
    state.order.resize(orderStart + nodeCount);
    ModIndex* order = state.order.data() + orderStart;
    std::size_t placedNow = 0;

    // A node placed by the first pass had all its predecessors placed before it, so a node still
    // unplaced waits on every one of its neighbours in either direction.
    for (std::size_t n = 0; n < nodeCount; ++n) {
        const std::uint32_t count = forward ? waitCount[n] : waitStart[n + 1] - waitStart[n];
        waiting[n] = count;
        ready[top] = static_cast<ModIndex>(n);
        top += static_cast<std::size_t>(checked[n] & (placed[n] ^ 1) & (count == 0 ? 1 : 0));
    }
    // The top of the stack stays out of memory: along a chain each node is taken at once.
    // Counts and row bounds are kept in locals: the byte stores to placed could alias them.
    std::size_t left = scratch.left;
    ModIndex last = top == 0 ? noMod : ready[--top];
    while (last != noMod) {
        const ModIndex x = last;
        last = noMod;
        placed[x] = 1;
        left -= checked[x];
        order[placedNow++] = x;
        const std::uint32_t rowEnd = leadStart[x + 1];
        for (std::uint32_t e = leadStart[x]; e != rowEnd; ++e) {
            const ModIndex y = leadList[e];
            // Against the edges, a neighbour that the first pass placed has spent its edge.
            if ((forward || !placed[y]) && --waiting[y] == 0) {
                if (last != noMod) {
                    ready[top++] = last;
                }
                last = y;
            }
        }
        if (last == noMod && top != 0) {
            last = ready[--top];
        }
    }
    scratch.left = left;
    state.order.resize(orderStart + placedNow);
}

} // namespace

void topoSortPass(ResolverState& state, const OrderGraph& graph, PassDirection direction,
                  OrderScratch& scratch) {
    if (direction == PassDirection::Forward) {
        sortPass<PassDirection::Forward>(state, graph, scratch);
    } else {
        sortPass<PassDirection::Reversed>(state, graph, scratch);
    }
}

bool findCycle(const OrderGraph& graph, std::span<const std::uint8_t> placed, ModIndex start,
               std::vector<ModIndex>& path) {
    // The depth-first search takes a node back off its path when it returns, so that another way
    // may pass it again: on its own that enumerates every simple path from start. But a node that
    // returned false cannot reach start without crossing the path as it then stood, nor later,
    // when the path holds only that much or more of it. Such a node is dead for good; skipping it
    // changes no answer, and no node is entered twice.
    std::vector<std::uint8_t> onPath(graph.size(), 0);
    std::vector<std::uint8_t> dead(graph.size(), 0);
    std::vector<std::uint32_t> nextEdge; // per node of the path: its next successor to try
    const std::vector<std::uint32_t>& rowStart = graph.successorStart();
    const std::vector<ModIndex>& successors = graph.successorList();
    path.assign(1, start);
    onPath[start] = 1;
    nextEdge.assign(1, rowStart[start]);
    while (!path.empty()) {
        const ModIndex n = path.back();
        if (nextEdge.back() == rowStart[n + 1]) {
            dead[n] = 1;
            onPath[n] = 0;
            path.pop_back();
            nextEdge.pop_back();
            continue;
        }
        const ModIndex m = successors[nextEdge.back()++];
        if (placed[m]) {
            continue; // its edges are spent
        }
        if (m == start) {
            return true;
        }
        if (!onPath[m] && !dead[m]) {
            path.push_back(m);
            onPath[m] = 1;
            nextEdge.push_back(rowStart[m]);
        }
    }
    return false;
}

bool computeLoadOrder(const InternedMods& mods, ResolverState& state, ModIndex addedId,
                      OrderScratch& scratch) {
    state.order.clear();
    state.successors.normalise(scratch.edges);
    scratch.graph.buildForward(state.inPlay, state.successors.ascending());
    scratch.placed.assign(state.inPlay, 0);
    const auto checkedEnd = state.checked.begin() + static_cast<std::ptrdiff_t>(state.inPlay);
    scratch.left = static_cast<std::size_t>(std::count(state.checked.begin(), checkedEnd, 1));
    topoSortPass(state, scratch.graph, PassDirection::Forward, scratch);
    if (scratch.left != 0) {
        scratch.graph.buildPredecessors(state.successors.ascending());
        topoSortPass(state, scratch.graph, PassDirection::Reversed, scratch);
    }
    if (scratch.left == 0) {
        return true;
    }
    addLoadError(
        mods.ids[addedId], severityCritical,
        formatMessage(circularOrder, {cycleText(mods, state, scratch, firstLeft(state, scratch.placed))}));
    return false;
}

void resolveLoadOrder(const std::set<std::string>& modsToLoad) {
    const InternedMods mods = internMods(modsToLoad);
    ResolverState main(mods.size());
    ResolverState trial = main;
    OrderScratch scratch;
    for (const std::string& id : modsToLoad) {
        trial = main;
        const ModIndex index = indexOf(mods, id);
        if (checkDependencies(mods, trial, index) && computeLoadOrder(mods, trial, index, scratch)) {
            std::swap(main, trial);
        }
    }
    for (const ModIndex placed : main.order) {
        // The creating lookup leaves a default record for an id without a folder; the loader
        // removes those before loading anything.
        const ModInfo& mod = modRegistry[mods.ids[placed]];
        loadOrder.push_back(mod.id);
        auto& dlls = modDlls[mod.id];
        for (const std::string& path : mod.externalDLLs) {
            dlls.push_back({path, dllKindExternal});
        }
        dlls.push_back({mod.modDLL, dllKindMod});
    }
}

} // namespace brindle
