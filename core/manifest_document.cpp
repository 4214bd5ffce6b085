/*
 * Converts a parsed JSON5 tree into a JSON library document by recursion, each array element or
 * object member being converted before it is stored in its parent.
 */
#include "core/manifest_document.hpp"

#include <cmath>
#include <cstdint>

namespace brindle {

nlohmann::json toManifestDocument(const json5::Value& value) {
    using Type = json5::Value::Type;
    switch (value.type()) {
    case Type::Null:
        return nullptr;
    case Type::Boolean:
        return value.asBool();
    case Type::Integer: {
        const std::int64_t integer = value.asInteger();
        if (integer >= 0) {
            return static_cast<std::uint64_t>(integer);
        }
        return integer;
    }
    case Type::Double: {
        const double number = value.asDouble();
        // The library would keep a NaN as a number in memory and turn it into null only on
        // writing.
        if (!std::isfinite(number)) {
            return nullptr;
        }
        return number;
    }
    case Type::String:
        // The reader yields valid UTF-8 only, which the writer copies unchanged.
        return value.asString();
    case Type::Array: {
        // A default json is null, so without this start "externalDLLs": [] would fail
        // checkManifest's is_array test.
        nlohmann::json array = nlohmann::json::array();
        for (const json5::Value& element : value.asArray()) {
            array.push_back(toManifestDocument(element));
        }
        return array;
    }
    case Type::Object: {
        // Likewise, an empty "dependencies" has to stay an object to pass.
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, member] : value.asObject()) {
            object[key] = toManifestDocument(member);
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace brindle
