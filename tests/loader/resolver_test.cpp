// Dependency checking: which mods pass, and exactly which records each failure files where.
#include "resolver_fixture.hpp"

#include "core/load_order.hpp"
#include "core/records.hpp"
#include "core/resolver.hpp"

#include <gmock/gmock.h>

#include <cstdio>

namespace loader_test {
namespace {

const std::string notInstalledD = "\"D\" was required but is not installed or is not a valid mod";

// Filed under the mod that requires id, not under id.
std::string failed(const std::string& id) {
    return "Dependency Error: \"" + id + "\" failed to load";
}

// a is the mod that declares the incompatibility, whichever of the two is examined first; the
// record is filed under it.
std::string incompatible(const std::string& a, const std::string& b) {
    return "Dependency Error: \"" + a + "\" is incompatible with \"" + b + "\"";
}

std::string notInstalled(const std::string& id) {
    return "\"" + id + "\" was required but is not installed or is not a valid mod";
}

const std::string bTooOld = "Dependency Error: \"B\" (1.5) does not match the required version (>= 2.0)";

class DependencyTable : public LoaderTest, public testing::WithParamInterface<ResolveCase> {};

TEST_P(DependencyTable, Resolves) {
    runResolveCase(GetParam());
}

// Each row gives the registry, the ids to load, the errors by key in filing order, and the load
// order. Ids are tried in ascending order, each attempt on its own: with A requiring B and B the
// missing C, A's attempt files errors under C, B and A, then B's attempt files those under C and B
// again, hence two each. The first field becomes the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loader, DependencyTable,
    testing::Values(
        ResolveCase{"TwoModsRequireMissing",
                    {{"A", "1.0", {{"D", ""}}}, {"B", "1.0", {{"D", ""}}}},
                    {"A", "B"},
                    {{"D", {notInstalledD, notInstalledD}}, {"A", {failed("D")}}, {"B", {failed("D")}}},
                    {}},
        ResolveCase{"ChainToMissingReportedPerLevelAndAgain",
                    {{"A", "1.0", {{"B", ""}}}, {"B", "1.0", {{"C", ""}}}},
                    {"A", "B"},
                    {{"C", {notInstalled("C"), notInstalled("C")}},
                     {"B", {failed("C"), failed("C")}},
                     {"A", {failed("B")}}},
                    {}},
        ResolveCase{
            "RequiredButNotSelectedIsLoaded", {{"A", "1.0", {{"B", ""}}}, {"B"}}, {"A"}, {}, {"B", "A"}},
        ResolveCase{"RequiredInvalid",
                    {{"A", "1.0", {{"B", ""}}}, {"B", "1.0", {}, false}},
                    {"A"},
                    {{"B", {notInstalled("B")}}, {"A", {failed("B")}}},
                    {}},
        ResolveCase{"IncompatibleDeclaredByFirst",
                    {{"A", "1.0", {{"B", "!"}}}, {"B"}},
                    {"A", "B"},
                    {{"A", {incompatible("A", "B")}}},
                    {"A"}},
        ResolveCase{"IncompatibleDeclaredBySecond",
                    {{"A"}, {"Z", "1.0", {{"A", "!"}}}},
                    {"A", "Z"},
                    {{"Z", {incompatible("Z", "A")}}},
                    {"A"}},
        ResolveCase{"VersionOfExaminedDependency",
                    {{"B", "1.5"}, {"C", "1.0", {{"B", ">= 2.0"}}}},
                    {"B", "C"},
                    {{"C", {bTooOld}}},
                    {"B"}},
        ResolveCase{"VersionOfDependencyExaminedNow",
                    {{"A", "1.0", {{"B", ">= 2.0"}}}, {"B", "1.5"}},
                    {"A", "B"},
                    {{"A", {bTooOld, failed("B")}}},
                    {"B"}},
        ResolveCase{"OptionalConditionFailsTheLaterMod",
                    {{"A", "1.0", {{"B", "? >= 2.0"}}}, {"B", "1.5"}},
                    {"A", "B"},
                    {{"A", {bTooOld}}},
                    {"A"}},
        ResolveCase{"IncompatibilityDecidedBeforeVersion",
                    {{"A", "1.5"}, {"Z", "1.0", {{"A", "! < 1.0"}}}},
                    {"A", "Z"},
                    {{"Z", {incompatible("Z", "A")}}},
                    {"A"}},
        ResolveCase{"SelfPlain", {{"A", "1.0", {{"A", ""}}}}, {"A"}, {}, {"A"}},
        ResolveCase{
            "SelfIncompatible", {{"A", "1.0", {{"A", "!"}}}}, {"A"}, {{"A", {incompatible("A", "A")}}}, {}},
        ResolveCase{"SelfWithVersionCondition",
                    {{"A", "1.0", {{"A", ">= 2.0"}}}},
                    {"A"},
                    {{"A", {"Dependency Error: \"A\" (1.0) does not match the required version (>= 2.0)"}}},
                    {}},
        ResolveCase{
            "OptionalConditionOnModNeverExamined", {{"A", "1.0", {{"X", "? >= 9"}}}}, {"A"}, {}, {"A"}},
        ResolveCase{"MutualRequirementWithoutOrderPasses",
                    {{"A", "1.0", {{"B", ""}}}, {"B", "1.0", {{"A", ""}}}},
                    {"A", "B"},
                    {},
                    {"B", "A"}},
        // A version text that cannot be read counts as a failed condition.
        ResolveCase{
            "UnreadableVersionFailsCondition",
            {{"A", "1.0", {{"B", ">= 1.0"}}}, {"B", "one"}},
            {"A"},
            {{"A",
              {"Dependency Error: \"B\" (one) does not match the required version (>= 1.0)", failed("B")}}},
            {}}),
    [](const auto& info) { return info.param.name; });

// Each mod requires the next, to be loaded before it; only the first is to be loaded, so the
// examination goes the whole length of the chain in one go.
class LongRequirementChain : public LoaderTest {
  protected:
    // A resolver that called itself once per level would need 100000 nested calls here.
    static constexpr int length = 100000;

    static std::string chainId(int i) {
        char text[16];
        // Six digits hold every index up to 100000, the end of the chain, at equal width, so text
        // order follows the index.
        std::snprintf(text, sizeof text, "m%06d", i);
        return text;
    }

    // The last mod entered requires chainId(installed), which is not entered here: the caller adds
    // it to complete the chain or leaves it out to break it.
    static void enterChain(int installed) {
        for (int i = 0; i < installed; ++i) {
            brindle::ModInfo mod;
            mod.id = chainId(i);
            mod.version = "1.0";
            mod.valid = true;
            mod.modDLL = "./mods/" + mod.id + "/mod.dll";
            mod.dependencies.push_back({chainId(i + 1), brindle::DependencyOrder::Before,
                                        brindle::DependencyKind::Required, "", ""});
            brindle::enterRecord(mod);
        }
    }
};

TEST_F(LongRequirementChain, PassesWithoutExhaustingTheStack) {
    enterChain(length);
    // Completes the chain with a mod that requires nothing. It has no version, which passes
    // because no entry sets a condition.
    brindle::ModInfo last;
    last.id = chainId(length);
    last.valid = true;
    brindle::enterRecord(last);
    // Only m000000 is selected; the other 100000 come in as requirements. Each is wanted before
    // the mod that requires it, so the order runs from m100000 back to m000000.
    brindle::resolveLoadOrder({chainId(0)});
    EXPECT_EQ(brindle::criticalErrorCount, 0);
    ASSERT_EQ(brindle::loadOrder.size(), static_cast<std::size_t>(length + 1));
    EXPECT_EQ(brindle::loadOrder.front(), chainId(length));
    EXPECT_EQ(brindle::loadOrder.back(), chainId(0));
}

TEST_F(LongRequirementChain, MissingEndFailsEveryLevel) {
    enterChain(length);
    brindle::resolveLoadOrder({chainId(0)});
    EXPECT_TRUE(brindle::loadOrder.empty());
    // One not-installed error for m100000 and one failed-to-load error for each of the 100000 mods
    // that lead to it make 100001.
    EXPECT_EQ(brindle::criticalErrorCount, length + 1);
    // Looking up a key without errors by [] adds an empty list, which then fails the match.
    EXPECT_THAT(brindle::criticalErrors[chainId(length)],
                testing::ElementsAre(brindle::LoadError{chainId(length), brindle::severityCritical,
                                                        notInstalled(chainId(length))}));
    EXPECT_THAT(
        brindle::criticalErrors[chainId(0)],
        testing::ElementsAre(brindle::LoadError{chainId(0), brindle::severityCritical, failed(chainId(1))}));
    // at throws on an empty list, so a missing record ends the test with an error instead of an
    // undefined read.
    EXPECT_EQ(brindle::criticalErrors[chainId(length - 1)].at(0).message, failed(chainId(length)));
}

// Changes marks, edges and conditions in a copy, then checks that the original holds only what it
// had before: one mark at index 0, one edge and no condition.
TEST(ResolverState, CopyIsIndependent) {
    // Declared ahead of both states and so destroyed after them, which keeps the address passed to
    // append valid for as long as they live.
    brindle::ModDependency condition{"c", brindle::DependencyOrder::None, brindle::DependencyKind::Optional,
                                     ">", "1"};
    brindle::ResolverState original(3);
    original.checked[0] = 1;
    original.successors.add({0, 1});
    brindle::ResolverState copy = original;
    copy.checked[2] = 1;
    copy.successors.add({0, 2});
    copy.requiredBy.append(0, 2, &condition);
    EXPECT_THAT(original.checked, testing::ElementsAre(1, 0, 0));
    std::vector<brindle::Edge> scratch;
    original.successors.normalise(scratch);
    EXPECT_THAT(original.successors.ascending(), testing::ElementsAre(brindle::Edge{0, 1}));
    EXPECT_TRUE(original.requiredBy.entries.empty());
    // With no condition stored, the entry for mod 0 is expected to be -1.
    EXPECT_EQ(original.requiredBy.first[0], -1);
}

// Adds {0, 3} on both sides of the first normalise, so the second has to bring new edges in among
// the sorted ones and drop the repeat: five additions, four edges. Edges are ordered by their
// first number, then by the second.
TEST(EdgeSet, HoldsEachEdgeOnceInAscendingOrder) {
    brindle::EdgeSet edges;
    std::vector<brindle::Edge> scratch;
    edges.add({2, 1});
    edges.add({0, 3});
    edges.normalise(scratch);
    edges.add({0, 3});
    edges.add({1, 0});
    edges.add({0, 2});
    edges.normalise(scratch);
    EXPECT_THAT(edges.ascending(), testing::ElementsAre(brindle::Edge{0, 2}, brindle::Edge{0, 3},
                                                        brindle::Edge{1, 0}, brindle::Edge{2, 1}));
}

} // namespace
} // namespace loader_test
