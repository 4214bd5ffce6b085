// Strict JSON read with its nesting bounded. Parsing is iterative, but copying, comparing and
// writing a JSON value recurse once per level, so a document nested without end would overflow the
// stack, and its two-space rewrite would grow with the square of its depth.
#pragma once

#include <istream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brindle {

// Far beyond any file of settings or ids.
inline constexpr int maxJsonDepth = 512;

// A document with containers nested more than maxJsonDepth deep.
class JsonTooDeep : public std::runtime_error {
  public:
    JsonTooDeep();
};

// One strict JSON value (no comments). Throws nlohmann::json::parse_error for text that is not
// JSON, and JsonTooDeep as soon as a container opens below maxJsonDepth levels, before anything
// recurses on the document.
[[nodiscard]] nlohmann::json parseBoundedJson(std::string_view text);
[[nodiscard]] nlohmann::json parseBoundedJson(std::istream& in);

} // namespace brindle
