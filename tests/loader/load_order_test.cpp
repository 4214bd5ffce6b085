// The load order: ties, both passes, dependencies outside the mods to load, and cycles.
#include "resolver_fixture.hpp"

#include "core/dependency_string.hpp"
#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/records.hpp"

#include <gmock/gmock.h>

#include <cstdio>

namespace loader_test {
namespace {

// Joins the loader fixture with a row of the table. Each row gives the mods with their
// dependencies, the ids to load, the errors expected for each mod and the expected order.
class LoadOrderTable : public LoaderTest, public testing::WithParamInterface<ResolveCase> {};

TEST_P(LoadOrderTable, Orders) {
    runResolveCase(GetParam());
}

// Among mods that are ready the greatest id goes first, and mods that become ready go ahead of
// those still waiting. In "NewlyReadyPlacedFirstGreatestFirst" a and d are ready at the start, so
// d is placed, then a, which frees b and c, and c goes before b. In "BeforeEdge" beta names alpha
// as "before", so alpha must come ahead of it: gamma, alpha, beta. A cycle is reported as the path
// back to its first id, and a mod that depends on itself gives "m > m".
INSTANTIATE_TEST_SUITE_P(
    Loader, LoadOrderTable,
    testing::Values(
        ResolveCase{"NoEdgesDescending",
                    {{"alpha"}, {"beta"}, {"gamma"}},
                    {"alpha", "beta", "gamma"},
                    {},
                    {"gamma", "beta", "alpha"}},
        ResolveCase{"BeforeEdge",
                    {{"alpha"}, {"beta", "1.0", {{"alpha", "before"}}}, {"gamma"}},
                    {"alpha", "beta", "gamma"},
                    {},
                    {"gamma", "alpha", "beta"}},
        ResolveCase{"NewlyReadyPlacedFirstGreatestFirst",
                    {{"a"}, {"b", "1.0", {{"a", "before"}}}, {"c", "1.0", {{"a", "before"}}}, {"d"}},
                    {"a", "b", "c", "d"},
                    {},
                    {"d", "a", "c", "b"}},
        ResolveCase{
            "OptionalBeforeMissingLeftToSecondPass", {{"m", "1.0", {{"x", "? before"}}}}, {"m"}, {}, {"m"}},
        ResolveCase{"SecondPassReversesEdges",
                    {{"a", "1.0", {{"x", "? before"}}}, {"b", "1.0", {{"a", "before"}}}},
                    {"a", "b"},
                    {},
                    {"b", "a"}},
        ResolveCase{"OptionalAfterOutsideSelectionIsPlaced",
                    {{"m", "1.0", {{"y", "? after"}}}, {"y"}},
                    {"m"},
                    {},
                    {"m", "y"}},
        ResolveCase{
            "IncompatibleAfterStillPlaced", {{"m", "1.0", {{"y", "! after"}}}, {"y"}}, {"m"}, {}, {"m", "y"}},
        ResolveCase{"TwoModCycle",
                    {{"a", "1.0", {{"b", "before"}}}, {"b", "1.0", {{"a", "before"}}}},
                    {"a", "b"},
                    {{"a", {"Circular load order a > b > a"}}, {"b", {"Circular load order a > b > a"}}},
                    {}},
        ResolveCase{"SelfBefore",
                    {{"m", "1.0", {{"m", "before"}}}},
                    {"m"},
                    {{"m", {"Circular load order m > m"}}},
                    {}},
        ResolveCase{
            "SelfAfter", {{"m", "1.0", {{"m", "after"}}}}, {"m"}, {{"m", {"Circular load order m > m"}}}, {}},
        ResolveCase{"CycleFailsOnlyTheModClosingIt",
                    {{"a"}, {"b", "1.0", {{"c", "before"}}}, {"c", "1.0", {{"b", "before"}}}},
                    {"a", "b", "c"},
                    {{"b", {"Circular load order b > c > b"}}, {"c", {"Circular load order b > c > b"}}},
                    {"a"}},
        // Stuck between two ids that are never placed: no cycle to show, so the stuck ids are named.
        ResolveCase{"StuckWithoutCycleNamesTheStuckIds",
                    {{"a"}, {"m", "1.0", {{"x", "? before"}, {"y", "? after"}}}},
                    {"a", "m"},
                    {{"m", {"Circular load order m"}}},
                    {"a"}}),
    [](const auto& info) { return info.param.name; });

// The external DLLs keep the order of the record, b before a, and are not sorted; the mod's own
// DLL comes after them with a kind of its own.
TEST_F(LoaderTest, EachModsDllsEndWithItsOwnDll) {
    brindle::ModInfo mod;
    mod.id = "m";
    mod.valid = true;
    mod.modDLL = "./mods/m/mod.dll";
    mod.externalDLLs = {"./mods/m/b.dll", "./mods/m/a.dll"};
    // The record has to be entered before the resolver runs, as resolveLoadOrder is given nothing
    // but ids.
    brindle::enterRecord(mod);
    brindle::resolveLoadOrder({"m"});
    EXPECT_THAT(brindle::modDlls["m"],
                testing::ElementsAre(brindle::DllEntry{"./mods/m/b.dll", brindle::dllKindExternal},
                                     brindle::DllEntry{"./mods/m/a.dll", brindle::dllKindExternal},
                                     brindle::DllEntry{"./mods/m/mod.dll", brindle::dllKindMod}));
}

// The head waits on a mod that is not installed, rows of diamonds follow it and a two-mod cycle
// ends them: when the cycle closes every mod is stuck, and the smallest, the head, lies on no
// cycle. Searching from it must not walk each of the 2^rows ways through the diamonds.
TEST_F(LoaderTest, StuckHeadBeforeManyDiamondsIsReportedAtOnce) {
    // Builds a valid record whose dependency texts pass through the real parser, so "? before" is
    // split into its order and its kind just as the parser splits it.
    const auto enter = [](const std::string& id, std::map<std::string, std::string> dependencies) {
        brindle::ModInfo mod;
        mod.id = mod.name = id;
        mod.valid = true;
        mod.modDLL = "./mods/" + id + "/mod.dll";
        for (const auto& [other, text] : dependencies) {
            const brindle::DependencyMatch match = brindle::matchDependencyString(text);
            mod.dependencies.push_back({other, brindle::dependencyOrderKeywords[match.order],
                                        brindle::dependencyKindKeywords[match.prefix], "", ""});
        }
        brindle::enterRecord(mod);
    };
    // With 200 rows there are 2^200 paths from the head to the end, so a search that tries each
    // path would not finish. The whole graph has only 603 mods: the head, three in each row and
    // the two of the cycle.
    constexpr int rows = 200;
    std::set<std::string> toLoad{"a", "y1", "y2"};
    // Grows into the expected message. The ids are appended in ascending order, the head first and
    // y1, y2 last.
    std::string stuck = "a";
    enter("a", {{"x", "? before"}});
    std::string top = "a";
    for (int row = 0; row < rows; ++row) {
        char name[16];
        // The zero padding keeps text order equal to row order; without it "d10" would sort ahead
        // of "d2" and the expected list would be wrong.
        std::snprintf(name, sizeof name, "d%03d", row);
        const std::string left = std::string(name) + "l";
        const std::string right = std::string(name) + "r";
        const std::string bottom = std::string(name) + "z";
        enter(left, {{top, "before"}});
        enter(right, {{top, "before"}});
        // Closes the diamond: bottom waits on both sides, and each side waits on the bottom of the
        // row above, so every row doubles the number of paths.
        enter(bottom, {{left, "before"}, {right, "before"}});
        toLoad.insert({left, right, bottom});
        stuck += ", " + left + ", " + right + ", " + bottom;
        top = bottom;
    }
    // y1 hangs on the last diamond and on y2, and y2 on y1. This is the only cycle, and it can be
    // reached from the head.
    enter("y1", {{top, "before"}, {"y2", "? before"}});
    enter("y2", {{"y1", "? before"}});
    stuck += ", y1, y2";

    brindle::resolveLoadOrder(toLoad);
    brindle::removeResolutionLeftovers();
    // One error for the whole tangle and not one for each of the 603 stuck mods; it is charged to
    // y2.
    EXPECT_EQ(brindle::criticalErrorCount, 1);
    EXPECT_THAT(brindle::criticalErrors["y2"],
                testing::ElementsAre(
                    brindle::LoadError{"y2", brindle::severityCritical, "Circular load order " + stuck}));
    // y2 failed, but y1 names it with "? before", so the order still places it.
    EXPECT_EQ(brindle::loadOrder.size(), toLoad.size());
}

// Runs a single forward pass on a graph built by hand. Node 1 is not checked, yet it must be
// placed after node 0, because following an edge is enough to reach it.
TEST(TopoSortPass, ReachesSuccessorsOutsideTheNodeSet) {
    // 0 is "m", the one checked node; 1 is "y", reached through the edge m -> y.
    brindle::ResolverState state(2);
    state.checked[0] = 1;
    brindle::OrderScratch scratch;
    scratch.graph.build(2, std::vector<brindle::Edge>{{0, 1}});
    // One flag for each node, all zero: nothing is placed before the pass.
    scratch.placed.assign(2, 0);
    brindle::topoSortPass(state, scratch.graph, brindle::PassDirection::Forward, scratch);
    EXPECT_THAT(state.order, testing::ElementsAre(0, 1));
    EXPECT_THAT(scratch.placed, testing::ElementsAre(1, 1));
}

// On success the path starts at the node asked for and names each node of the cycle once; the
// first is not repeated at the end as it is in the error text.
TEST(FindCycle, PathHoldsTheCycleOrEndsEmpty) {
    // a=0 -> b=1 -> c=2 -> {a, d=3}
    brindle::OrderGraph graph;
    graph.build(4, std::vector<brindle::Edge>{{0, 1}, {1, 2}, {2, 0}, {2, 3}});
    const std::vector<std::uint8_t> placed(4, 0);
    std::vector<brindle::ModIndex> path;
    EXPECT_TRUE(brindle::findCycle(graph, placed, 0, path));
    EXPECT_THAT(path, testing::ElementsAre(0, 1, 2));

    // Node 3 has no outgoing edge. The vector still holds 0, 1, 2 from the call before, so this
    // also checks that a failed search clears it.
    EXPECT_FALSE(brindle::findCycle(graph, placed, 3, path));
    EXPECT_TRUE(path.empty());
}

// The flags are indexed by node, so {0, 1, 0} takes out node 1. The edge 0 -> 1 comes first in the
// list, but the search must pass over it and return 0, 2.
TEST(FindCycle, PlacedNodesAreOutOfTheGraph) {
    // 0 -> 1 -> 0 and 0 -> 2 -> 0; with 1 placed only the way through 2 is left.
    brindle::OrderGraph graph;
    graph.build(3, std::vector<brindle::Edge>{{0, 1}, {0, 2}, {1, 0}, {2, 0}});
    std::vector<brindle::ModIndex> path;
    EXPECT_TRUE(brindle::findCycle(graph, std::vector<std::uint8_t>{0, 1, 0}, 0, path));
    EXPECT_THAT(path, testing::ElementsAre(0, 2));
}

} // namespace
} // namespace loader_test
