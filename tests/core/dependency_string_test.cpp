/*
 * Checks the small language of dependency strings in two stages. The first tests give single
 * strings to matchDependencyString, compare the parts it cuts out and look those parts up in the
 * keyword tables. The last one passes whole JSON objects to appendDependencies and compares the
 * records it adds to a mod and the rejection text.
 */
#include "core/dependency_string.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace brindle {
namespace {

using namespace std::string_literals;

// One string and what it must split into. The parts and the two enum values count only when
// matched is true.
struct MatchCase {
    std::string text;
    bool matched;
    std::string prefix, order, op, version;
    DependencyKind kind;
    DependencyOrder orderValue;
};

constexpr auto req = DependencyKind::Required;
constexpr auto opt = DependencyKind::Optional;
constexpr auto inc = DependencyKind::Incompatible;
constexpr auto none = DependencyOrder::None;
constexpr auto bef = DependencyOrder::Before;
constexpr auto aft = DependencyOrder::After;

// A string that must be refused; the remaining values are fillers that the loop skips.
MatchCase no(std::string text) {
    return {std::move(text), false, "", "", "", "", req, none};
}

// Prefix, order and comparison may each be absent, and exactly one space separates those present:
// "? before >= 1.0" gives "?", "before", ">=" and "1.0", while "?before" and "?  before" fail. An
// operator and a version need each other, so ">=" and "1.0" alone are refused. The empty string
// matches and means required with no order. The s suffix on the entries with \0 keeps the zero
// byte in the string; a plain literal would end there and turn "?\0" into the valid "?".
TEST(DependencyString, MatchesExactlyTheLanguage) {
    const std::vector<MatchCase> cases = {
        {"", true, "", "", "", "", req, none},
        {"?", true, "?", "", "", "", opt, none},
        {"!", true, "!", "", "", "", inc, none},
        {"before", true, "", "before", "", "", req, bef},
        {"after", true, "", "after", "", "", req, aft},
        {"? before", true, "?", "before", "", "", opt, bef},
        {"! after", true, "!", "after", "", "", inc, aft},
        {">= 1.0.3", true, "", "", ">=", "1.0.3", req, none},
        {"after >= 1.2", true, "", "after", ">=", "1.2", req, aft},
        {"? before >= 1.0", true, "?", "before", ">=", "1.0", opt, bef},
        {"? >= 1.0", true, "?", "", ">=", "1.0", opt, none},
        {"! after != 2", true, "!", "after", "!=", "2", inc, aft},
        {"!= 1", true, "", "", "!=", "1", req, none},
        {"! != 1", true, "!", "", "!=", "1", inc, none},
        {"<= 0", true, "", "", "<=", "0", req, none},
        {"< 3", true, "", "", "<", "3", req, none},
        {"> 3", true, "", "", ">", "3", req, none},
        {"before == 0.0.0.0", true, "", "before", "==", "0.0.0.0", req, bef},
        {"== 01.002", true, "", "", "==", "01.002", req, none},
        {"== 1.2.3.4.5.6.7.8.9", true, "", "", "==", "1.2.3.4.5.6.7.8.9", req, none},
        no("? "),
        no("before "),
        no(">= 1 "),
        no(" before"),
        no(" "),
        no("?  before"),
        no(">=  1.0"),
        no("?before"),
        no(">=1.0"),
        no("?\tbefore"),
        no("? before\n"),
        no("? before\r"),
        no("Before"),
        no("AFTER"),
        no(">="),
        no(">= "),
        no("!="),
        no("1.0"),
        no("after 1.0"),
        no("= 1"),
        no("=> 1"),
        no("=< 1"),
        no("<> 1"),
        no("=== 1"),
        no("! = 1"),
        no(">= 1."),
        no(">= .1"),
        no(">= 1..2"),
        no(">= 1.2a"),
        no(">= -1"),
        no(">= +1"),
        no("before after"),
        no("after before"),
        no("?!"),
        no("?? before"),
        no("! ! >= 1"),
        no("x"),
        no("? before >= 1.0 extra"),
        no(">= 1.0 after"),
        no("before ?"),
        no("?\0"s),
        no(">= 1\0"s),
        no(">= \xd9\xa1.\xd9\xa2"), // Arabic-Indic one and two
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE("string: \"" + c.text + "\"");
        const DependencyMatch m = matchDependencyString(c.text);
        // A wrong verdict ends the whole test here, since the parts below would mean nothing.
        ASSERT_EQ(m.matched, c.matched);
        if (!c.matched) {
            continue;
        }
        EXPECT_EQ(m.prefix, c.prefix);
        EXPECT_EQ(m.order, c.order);
        EXPECT_EQ(m.op, c.op);
        EXPECT_EQ(m.version, c.version);
        // Looks up the empty prefix too, which has to give Required.
        EXPECT_EQ(dependencyKindKeywords[m.prefix], c.kind);
        EXPECT_EQ(dependencyOrderKeywords[m.order], c.orderValue);
    }
}

// Each table knows only its own words in their exact case: "before" is no kind, "?" is no order,
// and "After" differs from "after".
TEST(DependencyString, KeywordTablesDefaultToZero) {
    EXPECT_EQ(dependencyKindKeywords["before"], DependencyKind::Required);
    EXPECT_EQ(dependencyOrderKeywords["?"], DependencyOrder::None);
    EXPECT_EQ(dependencyOrderKeywords["After"], DependencyOrder::None);
}

TEST(DependencyString, LongVersionsMatch) {
    const std::string digits(2000, '7');
    std::string components = "1";
    // Gives 500 components in 999 characters: the "1" and 499 times ".0".
    for (int i = 0; i < 499; ++i) {
        components += ".0";
    }
    for (const std::string& version : {digits, components}) {
        const DependencyMatch m = matchDependencyString("? after >= " + version);
        ASSERT_TRUE(m.matched);
        EXPECT_EQ(m.version, version);
    }
    // The fault sits in the very last character, so the long version is read through before it is
    // refused.
    EXPECT_FALSE(matchDependencyString(">= " + components + ".").matched);
}

// The records list the order before the kind, the reverse of the enum columns in MatchCase.
struct EntriesCase {
    const char* entries;
    bool accepted;
    std::string rejection;
    std::vector<ModDependency> records;
};

// The JSON object yields its keys sorted by bytes, so "a" comes before "b" however they are
// written, and "Zeta" before "alpha". A rejection stops the loop but keeps earlier records: in the
// second case "a" is stored, 5 is refused and "c" is not reached. In the third, "m" fails before
// "z" has its turn, so no record exists.
TEST(DependencyString, EntriesBuiltInKeyOrderUntilFirstRejection) {
    const std::vector<EntriesCase> cases = {
        {R"({"b": "?", "a": "after >= 1.0"})",
         true,
         "",
         {{"a", aft, req, ">=", "1.0"}, {"b", none, opt, "", ""}}},
        {R"({"a": "?", "b": 5, "c": "bad"})",
         false,
         R"(info.json5: An entry in "dependencies" is not a string)",
         {{"a", none, opt, "", ""}}},
        {R"({"z": "?", "m": "? "})", false, R"(info.json5: Invalid dependency string "? ")", {}},
        {R"({"a": null})", false, R"(info.json5: An entry in "dependencies" is not a string)", {}},
        {R"({"Zeta": "", "alpha": "! before"})",
         true,
         "",
         {{"Zeta", none, req, "", ""}, {"alpha", bef, inc, "", ""}}},
        {R"({})", true, "", {}},
    };
    for (const EntriesCase& c : cases) {
        SCOPED_TRACE(c.entries);
        ModInfo mod;
        mod.id = "self";
        std::string rejection;
        EXPECT_EQ(appendDependencies(nlohmann::json::parse(c.entries), mod, rejection), c.accepted);
        EXPECT_EQ(rejection, c.rejection);
        EXPECT_EQ(mod.dependencies, c.records);
    }
}

} // namespace
} // namespace brindle
