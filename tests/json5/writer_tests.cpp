// The writer always gives strict JSON that nlohmann::json reads back to the same values.
#include "platform/json5/json5.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using json5::Array;
using json5::Object;
using json5::Value;

// JSON has no token for NaN or the infinities, so null stands in for them, both as array elements
// and as member values. The number is lost, which is why only the text is compared here.
TEST(Json5Writer, NumbersWithoutJsonFormBecomeNull) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(json5::toJson(Value(Array{std::nan(""), inf, -inf})), "[null,null,null]");
    EXPECT_EQ(json5::toJson(Value(Object{{"n", std::nan("")}})), "{\"n\":null}");
}

TEST(Json5Writer, IntegersExactAndDoublesRoundTrip) {
    const struct {
        Value value;
        std::string_view json;
    } cases[] = {
        {Value(0), "0"},
        {Value(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Value(1.5), "1.5"},
        {Value(5.0), "5.0"},
        {Value(-0.0), "-0.0"},
        {Value(0.1), "0.1"},
        {Value(1e300), "1e+300"},
        {Value(123456789012.0), "123456789012.0"},
        {Value(std::numeric_limits<double>::denorm_min()), "5e-324"},
        {Value(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        const std::string out = json5::toJson(Value(Array{c.value}));
        EXPECT_EQ(out, "[" + std::string(c.json) + "]");
        const nlohmann::json parsed = nlohmann::json::parse(out).at(0);
        // The kind of number has to survive as well as its value: 5.0 is written "5.0", since a
        // bare "5" would be parsed back as an integer.
        if (c.value.isInteger()) {
            EXPECT_TRUE(parsed.is_number_integer()) << out;
            EXPECT_EQ(parsed.get<std::int64_t>(), c.value.asInteger());
        } else {
            EXPECT_TRUE(parsed.is_number_float()) << out;
            const double d = parsed.get<double>();
            const double expected = c.value.asDouble();
            // The bits are compared, because -0.0 == 0.0 holds and a lost sign would pass an
            // ordinary comparison.
            EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0) << out;
        }
    }
}

TEST(Json5Writer, EscapesQuotesBackslashesAndControlCharacters) {
    std::string text;
    // The first character is NUL, so this also checks that the text is not cut off there.
    for (char c = 0; c < 0x20; ++c) {
        text.push_back(c);
    }
    // JSON lets the slash and 0x7F stand unescaped, and the expected text keeps both raw.
    text += "\"\\/\x7F";
    const std::string out = json5::toJson(Value(Array{text}));
    EXPECT_EQ(
        out, "[\"\\u0000\\u0001\\u0002\\u0003\\u0004\\u0005\\u0006\\u0007\\b\\t\\n\\u000b\\f\\r\\u000e\\u000f"
             "\\u0010\\u0011\\u0012\\u0013\\u0014\\u0015\\u0016\\u0017\\u0018\\u0019\\u001a\\u001b\\u001c"
             "\\u001d\\u001e\\u001f\\\"\\\\/\x7F\"]");
    EXPECT_EQ(nlohmann::json::parse(out).at(0).get<std::string>(), text);
}

TEST(Json5Writer, MemberNamesAreQuotedAndEscaped) {
    // Members come out in the order given; if they were sorted, the empty name would lead.
    const std::string out = json5::toJson(Value(Object{{"plain", 1}, {"a \"b\"\n", 2}, {"", 3}}));
    EXPECT_EQ(out, R"({"plain":1,"a \"b\"\n":2,"":3})");
    EXPECT_EQ(nlohmann::json::parse(out).at("a \"b\"\n"), 2);
}

TEST(Json5Writer, NonAsciiTextStaysUtf8) {
    // Sequences of two, three and four bytes, then U+2028, which a JSON string may hold unescaped.
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8";
    const std::string out = json5::toJson(Value(Object{{text, text}}));
    EXPECT_EQ(out, "{\"" + text + "\":\"" + text + "\"}");
    EXPECT_EQ(nlohmann::json::parse(out).at(text), text);
}

TEST(Json5Writer, InvalidUtf8InBuiltStringsBecomesReplacementCharacters) {
    // The first literal is split because a following b would be read as another hex digit of \xFF.
    // The stray FF and the cut-off C3 give one U+FFFD each, and the encoded surrogate ED A0 80
    // gives three, one per byte.
    const std::string out = json5::toJson(Value(Array{"a\xFF"
                                                      "b\xC3",
                                                      "\xED\xA0\x80"}));
    EXPECT_EQ(out, "[\"a\xEF\xBF\xBD"
                   "b\xEF\xBF\xBD\",\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"]");
    EXPECT_TRUE(nlohmann::json::accept(out));
}

TEST(Json5Writer, WritesEveryTypeCompactly) {
    const Value value(
        Object{{"a", Array{nullptr, true, false, 1, 2.5, "s", Array{}, Object{}}}, {"b", Object{{"c", 1}}}});
    EXPECT_EQ(json5::toJson(value), R"({"a":[null,true,false,1,2.5,"s",[],{}],"b":{"c":1}})");
    // Wrapping the value in a Document must not change the text.
    EXPECT_EQ(json5::toJson(json5::Document{value}), json5::toJson(value));
}

} // namespace
