// The manifest's JSON document, built directly from the JSON5 value, is the very document that
// writing the value as JSON text and parsing that text again gives.
#include "core/manifest_document.hpp"

#include "platform/json5/json5.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

using nlohmann::json;

TEST(ManifestDocument, IsWhatTheWrittenTextParsesTo) {
    const std::vector<std::string> texts = {
        "{}",
        "[]",
        "{id: 'x', name: \"Name\", n: null, t: true, f: false}",
        "[NaN, -NaN, Infinity, -Infinity, +Infinity]",
        "[0, -0, +0, 1, -1, 0x7fffffffffffffff, -0x8000000000000000, 9223372036854775807, "
        "-9223372036854775808, 9223372036854775808, 18446744073709551616]",
        "[0.0, -0.0, .5, 5., 1e300, 1e400, -1e400, 2.5e-320, 0x10, 0xFF, 123456789012345678901234567890]",
        "['\\u0000', 'tab\\there', 'line\\nbreak', '\\u00e9\\u4e2d\\ud83d\\ude00', '\\ud800', 'a\\\n b', "
        "'\"\\\\']",
        "{'\\u0000key': 1, \"\": 2, 'é': 3, b: 1, a: 2, b: 3}",
        "{deep: [[[[{a: [{}]}]]]], list: [1, 'two', [3], {four: 4}, null]}",
        "{description: '\\u2028\\u2029', '$_key': 'v'}",
    };
    for (const std::string& text : texts) {
        json5::Document manifest;
        ASSERT_TRUE(json5::fromString(text, manifest).ok()) << text;
        const json direct = toManifestDocument(manifest.root);
        const json reparsed = json::parse(json5::toJson(manifest), nullptr, true, false);
        EXPECT_EQ(direct, reparsed) << text;
        // The same types too: 0 unsigned, -0.0 a double with its sign, NaN null.
        EXPECT_EQ(direct.dump(), reparsed.dump()) << text;
        EXPECT_EQ(direct.type() == json::value_t::number_unsigned,
                  reparsed.type() == json::value_t::number_unsigned);
    }
}

TEST(ManifestDocument, NumberTypesFollowTheParser) {
    json5::Document manifest;
    ASSERT_TRUE(json5::fromString("[0, -1, 1.0, NaN, -0.0]", manifest).ok());
    const json d = toManifestDocument(manifest.root);
    EXPECT_TRUE(d[0].is_number_unsigned());
    EXPECT_TRUE(d[1].is_number_integer() && !d[1].is_number_unsigned());
    EXPECT_TRUE(d[2].is_number_float());
    EXPECT_TRUE(d[3].is_null());
    EXPECT_TRUE(std::signbit(d[4].get<double>()));
}

} // namespace
} // namespace brindle
