// Dependency checking: which mods pass, and exactly which records each failure files where.
#include "resolver_fixture.hpp"

#include "core/records.hpp"
#include "core/resolver.hpp"

namespace loader_test {
namespace {

const std::string notInstalledD = "\"D\" was required but is not installed or is not a valid mod";

std::string failed(const std::string& id) {
    return "Dependency Error: \"" + id + "\" failed to load";
}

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

TEST(ResolverState, CopyIsIndependent) {
    brindle::ResolverState original;
    original.checked.insert("a");
    original.successors["a"].insert("b");
    brindle::ResolverState copy = original;
    copy.checked.insert("c");
    copy.successors["a"].insert("c");
    copy.requiredBy["a"].push_back({"c", ">", "1"});
    EXPECT_EQ(original.checked, (std::set<std::string>{"a"}));
    EXPECT_EQ(original.successors["a"], (std::set<std::string>{"b"}));
    EXPECT_TRUE(original.requiredBy.empty());
}

} // namespace
} // namespace loader_test
