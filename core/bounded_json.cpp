#include "core/bounded_json.hpp"

#include <string>

namespace brindle {
namespace {

using nlohmann::json;

// The parser gives each container the number of containers around it: the root is at 0.
bool boundDepth(int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxJsonDepth) {
        throw JsonTooDeep{};
    }
    return true;
}

} // namespace

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("nested deeper than " + std::to_string(maxJsonDepth) + " levels") {}

json parseBoundedJson(std::string_view text) {
    return json::parse(text, boundDepth, true, false);
}

json parseBoundedJson(std::istream& in) {
    return json::parse(in, boundDepth, true, false);
}

} // namespace brindle
