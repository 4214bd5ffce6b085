#include "core/load_order.hpp"

#include "core/message.hpp"

#include <string_view>

namespace brindle {

std::vector<std::string> loadOrder;
std::unordered_map<std::string, std::vector<DllEntry>> modDlls;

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
    EdgeMap successors = state.successors;
    EdgeMap predecessors = state.predecessors;
    std::set<std::string> nodes = state.checked;
    topoSortPass(state, successors, predecessors, nodes);
    if (!nodes.empty()) {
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
        ResolverState trial = main;
        if (checkDependencies(trial, id) && computeLoadOrder(trial, id)) {
            main = std::move(trial);
        }
    }
    for (const std::string& placed : main.order) {
        // The creating lookup leaves a default record for an id without a folder; the loader
        // removes those before loading anything.
        const ModInfo& mod = modRegistry[placed];
        loadOrder.push_back(mod.id);
        auto& dlls = modDlls[mod.id];
        for (const std::string& path : mod.externalDLLs) {
            dlls.push_back({path, dllKindExternal});
        }
        dlls.push_back({mod.modDLL, dllKindMod});
    }
}

} // namespace brindle
