// A manifest read by the JSON5 reader as the JSON document its checks run on.
#pragma once

#include "platform/json5/value.hpp"

#include <nlohmann/json.hpp>

namespace brindle {

// The document that parsing the JSON5 writer's text with the JSON library gives, built directly:
// NaN and the infinities become null, integers of 0 and above are unsigned, others signed, and
// every other number a double. Recursion is bounded by the reader's own nesting limit.
[[nodiscard]] nlohmann::json toManifestDocument(const json5::Value& value);

} // namespace brindle
