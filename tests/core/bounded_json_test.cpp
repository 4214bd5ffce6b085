// The nesting bound of the JSON that Brindle reads: a document at the bound parses, one level more
// is refused before the parser builds it, and text that is not strict JSON stays a parse error.
#include "core/bounded_json.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using brindle::maxJsonDepth;
using nlohmann::json;

// Containers nested `levels` deep: arrays, or objects each holding the next under "k".
std::string arrays(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}
std::string objects(int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) {
        text += "{\"k\": ";
    }
    return text + "{}" + std::string(static_cast<std::size_t>(levels - 1), '}');
}

enum class Outcome { Parsed, TooDeep, NotJson };

void PrintTo(Outcome outcome, std::ostream* out) {
    *out << (outcome == Outcome::Parsed ? "parsed" : outcome == Outcome::TooDeep ? "too deep" : "not JSON");
}

struct Case {
    std::string name;
    std::string text;
    Outcome outcome;
};

Outcome parseBoth(const std::string& text) {
    std::vector<Outcome> outcomes;
    for (bool stream : {false, true}) {
        try {
            std::istringstream in(text);
            const json value = stream ? brindle::parseBoundedJson(in) : brindle::parseBoundedJson(text);
            outcomes.push_back(Outcome::Parsed);
        } catch (const brindle::JsonTooDeep&) {
            outcomes.push_back(Outcome::TooDeep);
        } catch (const json::parse_error&) {
            outcomes.push_back(Outcome::NotJson);
        }
    }
    EXPECT_EQ(outcomes[0], outcomes[1]) << "the text and the stream parse alike";
    return outcomes[0];
}

TEST(BoundedJson, RefusesOnlyWhatIsNestedDeeperThanTheBound) {
    const std::vector<Case> cases = {
        {"ArraysAtTheBound", arrays(maxJsonDepth), Outcome::Parsed},
        {"ObjectsAtTheBound", objects(maxJsonDepth), Outcome::Parsed},
        {"MixedAtTheBound", "{\"a\": [1, " + arrays(maxJsonDepth - 2) + "], \"b\": {}}", Outcome::Parsed},
        {"ArraysOneDeeper", arrays(maxJsonDepth + 1), Outcome::TooDeep},
        {"ObjectsOneDeeper", objects(maxJsonDepth + 1), Outcome::TooDeep},
        {"DeepAfterShallowSiblings", "[[], {}, " + arrays(maxJsonDepth) + "]", Outcome::TooDeep},
        // Refused as soon as the bound is passed, long before the missing closing brackets.
        {"UnclosedAndFarTooDeep", std::string(100'000, '['), Outcome::TooDeep},
        {"Truncated", "[1, ", Outcome::NotJson},
        {"Comment", "// settings\n{}", Outcome::NotJson},
        {"Scalar", "42", Outcome::Parsed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseBoth(c.text), c.outcome) << c.name;
    }
}

TEST(BoundedJson, TheDocumentAtTheBoundIsWholeAndWritesBack) {
    const std::string text = arrays(maxJsonDepth);
    const json value = brindle::parseBoundedJson(text);
    EXPECT_EQ(value.dump(), text);
    EXPECT_EQ(std::string(brindle::JsonTooDeep().what()), "nested deeper than 512 levels");
}

} // namespace
