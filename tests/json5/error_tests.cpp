// Every error kind the reader reports, with the line at which it stopped.
#include "read_as_json.hpp"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

std::string error(int kind, int line) {
    return "error " + std::to_string(kind) + " at " + std::to_string(line);
}

// The root must be an object or array. White space and comments are skipped first, so the line is
// that of the refused value: null after two line breaks gives 3.
TEST(Json5Errors, InvalidRoot) {
    expectReads({
        {"5", error(json5::InvalidRoot, 1)},
        {"'text'", error(json5::InvalidRoot, 1)},
        {"// comment\n\n  null", error(json5::InvalidRoot, 3)},
        {"true", error(json5::InvalidRoot, 1)},
        {"}", error(json5::InvalidRoot, 1)},
    });
}

TEST(Json5Errors, UnexpectedEnd) {
    expectReads({
        {"", error(json5::UnexpectedEnd, 1)},
        {"  // only a comment\n", error(json5::UnexpectedEnd, 2)},
        {"[", error(json5::UnexpectedEnd, 1)},
        {"[1,\n2", error(json5::UnexpectedEnd, 2)},
        {"{a", error(json5::UnexpectedEnd, 1)},
        {"{a:", error(json5::UnexpectedEnd, 1)},
        {"{a:1,\n", error(json5::UnexpectedEnd, 2)},
        {"['open", error(json5::UnexpectedEnd, 1)},
        {"['open \\", error(json5::UnexpectedEnd, 1)},
        {"['\\u12", error(json5::UnexpectedEnd, 1)},
        {"[1 /* open\n\n", error(json5::UnexpectedEnd, 3)},
        {"[1 /", error(json5::UnexpectedEnd, 1)},
        {"[-", error(json5::UnexpectedEnd, 1)},
        {"[0x", error(json5::UnexpectedEnd, 1)},
        {"[1e", error(json5::UnexpectedEnd, 1)},
    });
}

// A raw line break inside a string is reported on the line it ends, before it is counted, hence 1.
// Some literals here are split after a \x escape because C++ takes every following hex digit into
// it: "\x81" directly before "a" would become one escape too large for a char.
TEST(Json5Errors, SyntaxError) {
    expectReads({
        {"[1] [2]", error(json5::SyntaxError, 1)},
        {"{}\n\nx", error(json5::SyntaxError, 3)},
        {"[,]", error(json5::SyntaxError, 1)},
        {"[1,,2]", error(json5::SyntaxError, 1)},
        {"{,}", error(json5::SyntaxError, 1)},
        {"{\n1: 2}", error(json5::SyntaxError, 2)},
        {"{-a: 2}", error(json5::SyntaxError, 1)},
        {"[}", error(json5::SyntaxError, 1)},
        {"[1 / 2]", error(json5::SyntaxError, 1)},
        {"['line\nbreak']", error(json5::SyntaxError, 1)},
        {"['line\rbreak']", error(json5::SyntaxError, 1)},
        {"[#]", error(json5::SyntaxError, 1)},
        // A first identifier character must be a letter, $ or _ (here a combining mark).
        {"{\xCC\x81"
         "a: 1}",
         error(json5::SyntaxError, 1)},
        // Zero-width space is no white space.
        {"[1,\xE2\x80\x8B"
         "2]",
         error(json5::SyntaxError, 1)},
    });
}

// Encoding is checked in comments and keys as well as in strings. C0 AF is a two-byte form of the
// slash, ED A0 80 encodes U+D800, and F4 90 80 80 encodes U+110000. After C3 the closing quote is
// no continuation byte.
TEST(Json5Errors, InvalidUtf8IsASyntaxError) {
    expectReads({
        {"['\xFF']", error(json5::SyntaxError, 1)},
        {"['\xC3']", error(json5::SyntaxError, 1)},
        {"['\xC0\xAF']", error(json5::SyntaxError, 1)},         // overlong
        {"['\xED\xA0\x80']", error(json5::SyntaxError, 1)},     // an encoded surrogate
        {"['\xF4\x90\x80\x80']", error(json5::SyntaxError, 1)}, // beyond U+10FFFF
        {"{a\xFF: 1}", error(json5::SyntaxError, 1)},
        {"[1] // \xFF", error(json5::SyntaxError, 1)},
        {"\n[/* \xFF */]", error(json5::SyntaxError, 2)},
        {"['\\\xFF']", error(json5::SyntaxError, 1)},
        {"[\xFF]", error(json5::SyntaxError, 1)},
    });
}

TEST(Json5Errors, InvalidLiteral) {
    expectReads({
        {"[tru]", error(json5::InvalidLiteral, 1)},
        {"[\n\nundefined]", error(json5::InvalidLiteral, 3)},
        {"[True]", error(json5::InvalidLiteral, 1)},
        {"[nulls]", error(json5::InvalidLiteral, 1)},
        {"[tru\\u0065]", error(json5::InvalidLiteral, 1)},
        {"[01]", error(json5::InvalidLiteral, 1)},
        {"[00.5]", error(json5::InvalidLiteral, 1)},
        {"[1a]", error(json5::InvalidLiteral, 1)},
        {"[0x1g]", error(json5::InvalidLiteral, 1)},
        {"[.]", error(json5::InvalidLiteral, 1)},
        {"[1e+]", error(json5::InvalidLiteral, 1)},
        {"[0x]", error(json5::InvalidLiteral, 1)},
        {"[+-1]", error(json5::InvalidLiteral, 1)},
        {"[-Inf]", error(json5::InvalidLiteral, 1)},
        {"[-Infinityy]", error(json5::InvalidLiteral, 1)},
        {"[+true]", error(json5::InvalidLiteral, 1)},
        {"[-null]", error(json5::InvalidLiteral, 1)},
    });
}

TEST(Json5Errors, InvalidEscape) {
    expectReads({
        {R"(["\1"])", error(json5::InvalidEscape, 1)},
        {R"(["\9"])", error(json5::InvalidEscape, 1)},
        {R"(["\01"])", error(json5::InvalidEscape, 1)},
        {R"(["\x4"])", error(json5::InvalidEscape, 1)},
        {R"(["\xg0"])", error(json5::InvalidEscape, 1)},
        {R"(["\u12g4"])", error(json5::InvalidEscape, 1)},
        {"[\n'ok',\n'\\u']", error(json5::InvalidEscape, 3)},
        // In keys only \u escapes of identifier characters are allowed.
        {R"({\x41: 1})", error(json5::InvalidEscape, 1)},
        {R"({\n: 1})", error(json5::InvalidEscape, 1)},
        {R"({\u0031a: 1})", error(json5::InvalidEscape, 1)},
        {R"({a\u0020b: 1})", error(json5::InvalidEscape, 1)},
        {R"({a\uD800: 1})", error(json5::InvalidEscape, 1)},
    });
}

// Once a value is complete, a second value or the wrong closing bracket means a missing comma;
// "[}" has no value yet and is a SyntaxError instead. "1.5.2" reads as 1.5 followed by .2, so it
// lands here and not among the invalid literals.
TEST(Json5Errors, CommaAndColonExpected) {
    expectReads({
        {"[1 2]", error(json5::CommaExpected, 1)},
        {"[1\n\n'a' 'b']", error(json5::CommaExpected, 3)},
        {"{a: 1 b: 2}", error(json5::CommaExpected, 1)},
        {"[1.5.2]", error(json5::CommaExpected, 1)},
        {"{a: 1]", error(json5::CommaExpected, 1)},
        {"[1}", error(json5::CommaExpected, 1)},
        {"{a 1}", error(json5::ColonExpected, 1)},
        {"{'a'\n\n= 1}", error(json5::ColonExpected, 3)},
        {"{a, b}", error(json5::ColonExpected, 1)},
    });
}

TEST(Json5Errors, LinesCountEveryKindOfLineBreak) {
    expectReads({
        {"[\r\n1,\r\n?]", error(json5::SyntaxError, 3)},
        {"[\r1,\r?]", error(json5::SyntaxError, 3)},
        {"[\xE2\x80\xA8"
         "1,\xE2\x80\xA9?]",
         error(json5::SyntaxError, 3)},
        {"[/*\n\n*/ ?]", error(json5::SyntaxError, 3)},
        {"['a\\\nb', ?]", error(json5::SyntaxError, 2)},
        {"['a\xE2\x80\xA8"
         "b', ?]",
         error(json5::SyntaxError, 2)},
        {"['a\\\r\nb', ?]", error(json5::SyntaxError, 2)},
    });
}

TEST(Json5Errors, DeepNestingIsRefused) {
    std::string objects;
    for (int i = 0; i < 250'000; ++i) {
        objects += "{a:";
    }
    // Both texts are never closed, so reading to their end would give UnexpectedEnd. SyntaxError
    // shows that the reader stopped at the depth limit, before nesting this deep could exhaust the
    // stack of a recursive reader.
    for (const std::string& text : {std::string(1'000'000, '['), objects}) {
        json5::Document document;
        EXPECT_EQ(json5::fromString(text, document), (json5::Error{json5::SyntaxError, 1}));
        EXPECT_TRUE(document.root.isNull());
    }
    // One level past the limit is refused even when the text is complete.
    const std::size_t tooDeep = json5::maxDepth + 1;
    json5::Document document;
    EXPECT_EQ(json5::fromString(std::string(tooDeep, '[') + std::string(tooDeep, ']'), document).kind,
              json5::SyntaxError);
}

// The first read fills the document, so the null root afterwards shows that the failure cleared
// it, not that it was never set.
TEST(Json5Errors, AFailedReadLeavesTheDocumentNull) {
    json5::Document document;
    ASSERT_TRUE(json5::fromString("{a: 1}", document).ok());
    EXPECT_EQ(json5::fromString("{a: 1", document).kind, json5::UnexpectedEnd);
    EXPECT_TRUE(document.root.isNull());
}

// The random number and the test's name in the directory keep tests running at the same time from
// touching each other's files.
class Json5Files : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("json5_tests_" + std::to_string(std::random_device{}()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Runs after a failed assertion too, so the directory does not outlive its test.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, std::string_view text) {
        const std::filesystem::path path = dir_ / name;
        // Binary mode keeps line breaks as given on every platform. The unnamed stream closes at
        // the end of this statement, so the text is on its way to the file before a caller reads
        // the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(Json5Files, ReadsAFile) {
    // Larger than one read buffer, so the text is gathered from several reads.
    const std::string big(100'000, 'x');
    json5::Document document;
    EXPECT_TRUE(json5::fromFile(write("info.json5", "{id: 'x', big: '" + big + "'}"), document).ok());
    EXPECT_EQ(document.getString("id"), "x");
    // Comparing the whole string catches a piece lost or repeated where two reads meet.
    EXPECT_EQ(document.getString("big"), big);
}

TEST_F(Json5Files, ReportsErrorsWithTheirLine) {
    json5::Document document;
    EXPECT_EQ(json5::fromFile(write("info.json5", "{\n  a: 1\n  b: 2\n}"), document),
              (json5::Error{json5::CommaExpected, 3}));
}

TEST_F(Json5Files, AFileThatCannotBeOpenedIsKind15AtLine0) {
    json5::Document document;
    // Gives the root a value first, so that the null check below can fail.
    document.root = json5::Value(json5::Array{1});
    EXPECT_EQ(json5::fromFile(dir_ / "missing.json5", document), (json5::Error{json5::CouldNotOpen, 0}));
    EXPECT_TRUE(document.root.isNull());
    EXPECT_EQ(json5::fromFile(dir_, document), (json5::Error{json5::CouldNotOpen, 0}));
}

} // namespace
