// Reads any bytes as JSON5; whatever reads must write as strict JSON that nlohmann::json accepts, and
// reading that JSON again must write the same text.
#include "platform/json5/json5.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void failWith(const char* what, const std::string& json) {
    std::fprintf(stderr, "%s: %s\n", what, json.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json5::Document document;
    if (!json5::fromString(text, document).ok()) {
        return 0;
    }
    const std::string json = json5::toJson(document);
    if (!nlohmann::json::accept(json)) {
        failWith("nlohmann::json rejects the written text", json);
    }
    json5::Document again;
    if (!json5::fromString(json, again).ok()) {
        failWith("the written text does not read again", json);
    }
    if (json5::toJson(again) != json) {
        failWith("writing the text read again differs", json);
    }
    return 0;
}
