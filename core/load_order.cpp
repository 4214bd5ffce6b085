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

void OrderGraph::build(std::size_t nodeCount, std::span<const Edge> edges) {
    successorStart_.assign(nodeCount + 1, 0);
    predecessorStart_.assign(nodeCount + 1, 0);
    for (const Edge& e : edges) {
        ++successorStart_[e.from + 1];
        ++predecessorStart_[e.to + 1];
    }
    for (std::size_t n = 0; n < nodeCount; ++n) {
        successorStart_[n + 1] += successorStart_[n];
        predecessorStart_[n + 1] += predecessorStart_[n];
    }
    // Edges come ascending by (from, to): the successor rows are their targets as they stand, and
    // distributing them by target keeps every predecessor row ascending too.
    successorList_.resize(edges.size());
    predecessorList_.resize(edges.size());
    cursor_.assign(predecessorStart_.begin(), predecessorStart_.end() - 1);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        successorList_[i] = edges[i].to;
        predecessorList_[cursor_[edges[i].to]++] = edges[i].from;
    }
}

void topoSortPass(ResolverState& state, const OrderGraph& graph, PassDirection direction,
                  OrderScratch& scratch) {
    const bool forward = direction == PassDirection::Forward;
    const auto leadsTo = [&](ModIndex n) { return forward ? graph.successors(n) : graph.predecessors(n); };
    const auto waitsOn = [&](ModIndex n) { return forward ? graph.predecessors(n) : graph.successors(n); };
    std::vector<std::uint8_t>& placed = scratch.placed;
    std::vector<std::uint32_t>& waiting = scratch.waiting;
    std::vector<ModIndex>& ready = scratch.ready;

    // An edge to or from a placed node is spent.
    const auto nodeCount = static_cast<ModIndex>(graph.size());
    waiting.assign(graph.size(), 0);
    for (ModIndex n = 0; n < nodeCount; ++n) {
        if (!placed[n]) {
            for (const ModIndex m : waitsOn(n)) {
                waiting[n] += placed[m] ? 0 : 1;
            }
        }
    }
    ready.clear();
    for (ModIndex n = 0; n < nodeCount; ++n) {
        if (state.checked[n] && !placed[n] && waiting[n] == 0) {
            ready.push_back(n);
        }
    }
    while (!ready.empty()) {
        const ModIndex x = ready.back();
        ready.pop_back();
        placed[x] = 1;
        state.order.push_back(x);
        for (const ModIndex y : leadsTo(x)) {
            if (!placed[y] && --waiting[y] == 0) {
                ready.push_back(y);
            }
        }
    }
}

bool findCycle(const OrderGraph& graph, std::span<const std::uint8_t> placed, ModIndex start,
               std::vector<ModIndex>& path) {
    // A depth-first search that takes a node back off its path when it returns enumerates every
    // simple path from start, which grows exponentially. It enters a successor m exactly when
    // start can be reached from m without touching the path, so that test picks its way at once.
    std::vector<std::uint8_t> onPath(graph.size(), 0);
    std::vector<std::uint8_t> reachesStart(graph.size(), 0);
    std::vector<ModIndex> queue;
    path.assign(1, start);
    onPath[start] = 1;
    while (true) {
        std::fill(reachesStart.begin(), reachesStart.end(), 0);
        queue.assign(1, start);
        while (!queue.empty()) {
            const ModIndex n = queue.back();
            queue.pop_back();
            for (const ModIndex m : graph.predecessors(n)) {
                if (!placed[m] && !onPath[m] && !reachesStart[m]) {
                    reachesStart[m] = 1;
                    queue.push_back(m);
                }
            }
        }
        ModIndex step = noMod;
        for (const ModIndex m : graph.successors(path.back())) {
            if (placed[m]) {
                continue;
            }
            if (m == start) {
                return true;
            }
            if (!onPath[m] && reachesStart[m]) {
                step = m;
                break;
            }
        }
        if (step == noMod) {
            path.clear();
            return false;
        }
        path.push_back(step);
        onPath[step] = 1;
    }
}

bool computeLoadOrder(const InternedMods& mods, ResolverState& state, ModIndex addedId,
                      OrderScratch& scratch) {
    state.order.clear();
    state.successors.normalise(scratch.edges);
    scratch.graph.build(mods.size(), state.successors.ascending());
    scratch.placed.assign(mods.size(), 0);
    topoSortPass(state, scratch.graph, PassDirection::Forward, scratch);
    ModIndex left = firstLeft(state, scratch.placed);
    if (left != noMod) {
        topoSortPass(state, scratch.graph, PassDirection::Reversed, scratch);
        left = firstLeft(state, scratch.placed);
    }
    if (left == noMod) {
        return true;
    }
    addLoadError(mods.ids[addedId], severityCritical,
                 formatMessage(circularOrder, {cycleText(mods, state, scratch, left)}));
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
