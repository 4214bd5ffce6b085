// Dependency strings: the values of a manifest's "dependencies" object, e.g. "? after >= 1.2".
#pragma once

#include "core/records.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace brindle {

// The outcome of matching one dependency string. On a match, a group is "" when its part is absent.
struct DependencyMatch {
    bool matched = false;
    std::string prefix;  // "?" or "!"
    std::string order;   // "before" or "after"
    std::string op;      // "<", ">", "<=", ">=", "==" or "!="
    std::string version; // digits and dots; present exactly when op is
};

// Tests the whole string against the dependency-string language, in linear time and constant space.
DependencyMatch matchDependencyString(const std::string& text);

// A fixed map from keyword text to value; a text that is not a key maps to the value 0.
template <typename Value> struct KeywordTable {
    std::array<std::pair<std::string_view, Value>, 3> entries;

    Value operator[](std::string_view key) const {
        for (const auto& [text, value] : entries) {
            if (text == key) {
                return value;
            }
        }
        return Value{0};
    }
};

inline constexpr KeywordTable<DependencyKind> dependencyKindKeywords{{{
    {"", DependencyKind::Required},
    {"?", DependencyKind::Optional},
    {"!", DependencyKind::Incompatible},
}}};

inline constexpr KeywordTable<DependencyOrder> dependencyOrderKeywords{{{
    {"", DependencyOrder::None},
    {"before", DependencyOrder::Before},
    {"after", DependencyOrder::After},
}}};

// Appends one ModDependency per member of the "dependencies" object to mod.dependencies, in
// ascending key order. Stops at the first member that is not a valid dependency string: returns
// false and puts the complete message for it into rejection.
bool appendDependencies(const nlohmann::json& entries, ModInfo& mod, std::string& rejection);

} // namespace brindle
