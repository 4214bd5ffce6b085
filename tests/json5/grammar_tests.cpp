// One test per feature of the JSON5 grammar, each a table of inputs and the strict JSON they read as.
#include "read_as_json.hpp"

namespace {

// Reads valid JSON5 and compares what the writer makes of it with strict JSON. Most tests are only
// a table for expectReads, with the input on the left and the expected output on the right, so a
// row covers reader and writer together. The expected side therefore also fixes choices of the
// writer, such as no spaces between tokens and null for numbers JSON cannot express. The
// large-object test builds its row in loops, and the depth test calls fromString and toJson
// directly.
TEST(Json5Grammar, Comments) {
    expectReads({
        {"// leading\n[1]", "[1]"},
        {"[1 // trailing\n, 2]", "[1,2]"},
        {"/* block */[/**/1/* a\nb */]", "[1]"},
        {"[1]// at the end without a line break", "[1]"},
        {"[1]/* last */", "[1]"},
        {"[/* * / ** */1]", "[1]"},
        {"[1 // ends at U+2028\xE2\x80\xA8, 2]", "[1,2]"},
        {"[\"// not a comment\", '/* nor this */']", "[\"// not a comment\",\"/* nor this */\"]"},
    });
}

// One comma may follow the last element, with white space or a line break before the bracket. It
// adds no element: "[1,]" has one, not a null second.
TEST(Json5Grammar, TrailingCommas) {
    expectReads({
        {"[1,]", "[1]"},
        {"[1, 2 ,\n]", "[1,2]"},
        {"{a: 1,}", "{\"a\":1}"},
        {"{a: [1,], b: {c: 2,},}", "{\"a\":[1],\"b\":{\"c\":2}}"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"[[], {}]", "[[],{}]"},
    });
}

TEST(Json5Grammar, IdentifierKeys) {
    expectReads({
        {"{plain: 1, $dollar: 2, _under: 3, a1_$: 4}", "{\"plain\":1,\"$dollar\":2,\"_under\":3,\"a1_$\":4}"},
        {"{null: 1, true: 2, if: 3, Infinity: 4}", "{\"null\":1,\"true\":2,\"if\":3,\"Infinity\":4}"},
        // Letters of each class: Ll, Lu, Lt, Lm, Lo, Nl.
        {"{\xC3\xBC: 1, \xC3\x9C: 2, \xC7\x85: 3, \xCA\xB0: 4, \xE6\xBC\xA2\xE5\xAD\x97: 5, \xE2\x85\xAB: 6}",
         "{\"\xC3\xBC\":1,\"\xC3\x9C\":2,\"\xC7\x85\":3,\"\xCA\xB0\":4,\"\xE6\xBC\xA2\xE5\xAD\x97\":5,"
         "\"\xE2\x85\xAB\":6}"},
        // After the first character: Mn, Mc, Nd, Pc, ZWNJ, ZWJ.
        {"{a\xCC\x81: 1}", "{\"a\xCC\x81\":1}"},
        {"{a\xE0\xA4\x83: 1}", "{\"a\xE0\xA4\x83\":1}"},
        {"{a\xD9\xA3: 1}", "{\"a\xD9\xA3\":1}"},
        {"{a\xE2\x80\xBF: 1}", "{\"a\xE2\x80\xBF\":1}"},
        {"{a\xE2\x80\x8C"
         "b: 1, a\xE2\x80\x8D"
         "c: 2}",
         "{\"a\xE2\x80\x8C"
         "b\":1,\"a\xE2\x80\x8D"
         "c\":2}"},
        // A letter beyond the Basic Multilingual Plane, raw and as an escaped surrogate pair.
        {"{\xF0\x9D\x90\x80: 1}", "{\"\xF0\x9D\x90\x80\":1}"},
        {"{\\uD835\\uDC00: 1}", "{\"\xF0\x9D\x90\x80\":1}"},
        {"{\\u0061b\\u0063: 1, \\u0024: 2, a\\u0031: 3}", "{\"abc\":1,\"$\":2,\"a1\":3}"},
    });
}

// Either quote may enclose a string, and the other then needs no escape. The output uses double
// quotes, so inner ones gain a backslash. A raw tab is accepted but written as \t, while U+2028
// and U+2029 pass through unchanged.
TEST(Json5Grammar, Strings) {
    expectReads({
        {"['single', \"double\"]", "[\"single\",\"double\"]"},
        {"['say \"hi\"', \"it's\"]", "[\"say \\\"hi\\\"\",\"it's\"]"},
        {"{'quoted key': 1, \"other\": 2}", "{\"quoted key\":1,\"other\":2}"},
        {"['', \"\"]", "[\"\",\"\"]"},
        {"['caf\xC3\xA9 \xF0\x9F\x98\x80']", "[\"caf\xC3\xA9 \xF0\x9F\x98\x80\"]"},
        {"['tab\tinside']", "[\"tab\\tinside\"]"},
        {"['raw \xE2\x80\xA8 and \xE2\x80\xA9']", "[\"raw \xE2\x80\xA8 and \xE2\x80\xA9\"]"},
    });
}

// The backslash and the line break both vanish, and the space before them stays. CR LF must go as
// a pair: a leftover LF would be a raw line break, which strings refuse.
TEST(Json5Grammar, LineContinuations) {
    expectReads({
        {"['one \\\ntwo']", "[\"one two\"]"},
        {"['one \\\rtwo']", "[\"one two\"]"},
        {"['one \\\r\ntwo']", "[\"one two\"]"},
        {"['one \\\xE2\x80\xA8two']", "[\"one two\"]"},
        {"['one \\\xE2\x80\xA9two']", "[\"one two\"]"},
    });
}

TEST(Json5Grammar, Escapes) {
    expectReads({
        {R"(["\'\"\\\/"])", R"(["'\"\\/"])"},
        {R"(["\b\f\n\r\t"])", R"(["\b\f\n\r\t"])"},
        {R"(["\v"])", R"(["\u000b"])"},
        {R"(["\0", "a\0b"])", R"(["\u0000","a\u0000b"])"},
        {R"(["\x41\x7a", "\xe9", "\xFF"])", "[\"Az\",\"\xC3\xA9\",\"\xC3\xBF\"]"},
        {R"(["\u0041\u00e9\u20AC"])", "[\"A\xC3\xA9\xE2\x82\xAC\"]"},
        {R"(["\uD83D\uDE00"])", "[\"\xF0\x9F\x98\x80\"]"},
        // Any other character stands for itself.
        {R"(["\a\c\q\z\ "])", R"(["acqz "])"},
        {"[\"\\\xC3\xA9\"]", "[\"\xC3\xA9\"]"},
    });
}

TEST(Json5Grammar, LoneSurrogatesBecomeReplacementCharacters) {
    const std::string_view replacement = "\xEF\xBF\xBD";
    expectReads({
        {R"(["\uD800"])", "[\"" + std::string(replacement) + "\"]"},
        {R"(["\uDC00x"])", "[\"" + std::string(replacement) + "x\"]"},
        {R"(["\uD800\u0041"])", "[\"" + std::string(replacement) + "A\"]"},
        {R"(["\uD800\uD83D\uDE00"])", "[\"" + std::string(replacement) + "\xF0\x9F\x98\x80\"]"},
    });
}

// A point or exponent makes a double, so "5." is written 5.0 and 1e3 is written 1000.0. The sign
// counts in the range check: 0x8000000000000000 fits 64 signed bits only when negative. -0 becomes
// a double because an integer cannot hold a negative zero. 1e400 overflows to infinity and is
// written as null, while 1e-400 underflows to 0.0.
TEST(Json5Grammar, Numbers) {
    expectReads({
        {"[0, 7, -7, +7, 1234567890]", "[0,7,-7,7,1234567890]"},
        {"[0x10, 0XfF, -0x10, +0xA]", "[16,255,-16,10]"},
        {"[.5, 5., -.5, +5., 0.25]", "[0.5,5.0,-0.5,5.0,0.25]"},
        {"[1e3, 1E3, 1e+3, 1e-3, .5e1, 5.e-1, 2.5E+2]", "[1000.0,1000.0,1000.0,0.001,5.0,0.5,250.0]"},
        {"[Infinity, -Infinity, +Infinity, NaN, -NaN, +NaN]", "[null,null,null,null,null,null]"},
        {"[9223372036854775807, -9223372036854775808]", "[9223372036854775807,-9223372036854775808]"},
        {"[0x7FFFFFFFFFFFFFFF, -0x8000000000000000]", "[9223372036854775807,-9223372036854775808]"},
        // Beyond 64 bits, integers read as doubles.
        {"[9223372036854775808, 0x10000000000000000]", "[9223372036854775808.0,18446744073709551616.0]"},
        {"[-0, -0.0, 0.0]", "[-0.0,-0.0,0.0]"},
        {"[1e400, -1e400, 1e-400]", "[null,null,0.0]"},
        {"[0.1, 1.7976931348623157e308, 5e-324]", "[0.1,1.7976931348623157e+308,5e-324]"},
    });
}

// A BOM before the root is skipped like white space. The second row mixes LF, CR, CR LF, tab,
// vertical tab and form feed around the tokens.
TEST(Json5Grammar, LiteralsAndWhiteSpace) {
    expectReads({
        {"[null, true, false]", "[null,true,false]"},
        {"\t\v\f \r\n[\r\n1\r,\n2]\n", "[1,2]"},
        // BOM, NBSP, U+2028, U+2029 and Unicode spaces (Zs): OGHAM, EM SPACE, IDEOGRAPHIC SPACE.
        {"\xEF\xBB\xBF[\xC2\xA0"
         "1\xE2\x80\xA8,\xE2\x80\xA9"
         "2\xE1\x9A\x80,\xE2\x80\x83"
         "3\xE3\x80\x80]",
         "[1,2,3]"},
    });
}

TEST(Json5Grammar, NestingAndOrder) {
    expectReads({
        {"{b: 1, a: {d: [1, [2, {e: null}]], c: 'x'}}",
         "{\"b\":1,\"a\":{\"d\":[1,[2,{\"e\":null}]],\"c\":\"x\"}}"},
        // A repeated key keeps its first place and takes the last value.
        {"{a: 1, b: 2, a: 3}", "{\"a\":3,\"b\":2}"},
        {"{a: 1, 'a': 2, \"a\": 3, \\u0061: 4}", "{\"a\":4}"},
    });
}

TEST(Json5Grammar, RepeatedKeysInLargeObjects) {
    // Every tenth key comes again, k50 twice more; the last value wins at the first place.
    const auto finalValue = [](int i) { return i == 50 ? 5000 : i % 10 == 0 ? -i : i; };
    std::string text = "{";
    std::string expected = "{";
    // Writes the 100 keys in order to both texts, but the expected one already holds the final
    // values: k20 is 20 in the input and -20 in the output. The input may keep its trailing
    // commas; the strict side puts a comma before each member but the first.
    for (int i = 0; i < 100; ++i) {
        text += "k" + std::to_string(i) + ": " + std::to_string(i) + ",";
        expected += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(finalValue(i));
    }
    // The repeats come after all 100 keys, so each must be matched with a member stored well
    // before it.
    for (int i = 0; i < 100; i += 10) {
        text += "k" + std::to_string(i) + ": " + std::to_string(-i) + ",";
    }
    // k50 has now been 50, -50 and 5000, which shows that a second repeat also replaces the value.
    text += "k50: 5000}";
    expectReads({{text, expected + "}"}});
}

// Exactly maxDepth levels must pass; DeepNestingIsRefused covers one level more. Writing the text
// back checks that toJson copes with the same depth.
TEST(Json5Grammar, NestingUpToTheLimitIsRead) {
    const std::string deepArray = std::string(json5::maxDepth, '[') + std::string(json5::maxDepth, ']');
    json5::Document document;
    EXPECT_TRUE(json5::fromString(deepArray, document).ok());
    EXPECT_EQ(json5::toJson(document), deepArray);
}

} // namespace
