/*
 * Pins down how version texts are split at dots and how two of them are compared under an operator
 * given as text. Tables of cases fix the results for ordinary, malformed and out-of-range pieces,
 * and the later tests use very long texts to bound the memory reserved and to show that a
 * comparison still returns an answer.
 */
#include "core/version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// A dot at the very end closes the last piece and opens no new one, so "1." gives one piece, while
// "1.2.." keeps the empty piece between its two dots. An empty text gives no pieces at all.
TEST(Version, SplitsAtEveryDotButTheLast) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"1.2.3", {"1", "2", "3"}}, {"1..2", {"1", "", "2"}},
        {".5", {"", "5"}},          {"1.", {"1"}},
        {"1.2..", {"1", "2", ""}},  {".", {""}},
        {"abc", {"abc"}},           {"", {}},
    };
    for (const auto& [text, pieces] : cases) {
        EXPECT_EQ(splitVersion(text), pieces) << text;
    }
}

// The text has 7 characters, so half is 3, one more than its two pieces need.
TEST(Version, SplitReservesHalfTheLength) {
    EXPECT_GE(splitVersion("100.200").capacity(), 3u);
}

struct CompareCase {
    std::string version, op, required;
    bool expected;
};

// A side that runs out of pieces counts as 0 there, so "1.2" equals "1.2.0". A piece is read as a
// leading number and the rest of it ignored: "2-beta" is 2 and "0x10" is 0. The first differing
// piece decides. An empty operator is true even for unreadable texts, and an unknown one is false.
TEST(Version, ComparesPieceByPiece) {
    const std::vector<CompareCase> cases = {
        {"1.2", "==", "1.2.0", true},
        {"1.2", "!=", "1.2.0", false},
        {"1.2", "<", "1.2.0", false},
        {"1.2", "<=", "1.2.0", true},
        {"1.2", ">", "1.2.0", false},
        {"1.2", ">=", "1.2.0", true},
        {"1.2", "<", "1.10", true},
        {"1.02", "==", "1.2", true},
        {"2.0", ">=", "1.9.9", true},
        {"1.2-beta", "==", "1.2", true},
        {"0.9", "==", "0.9.0.0", true},
        {"1", ">", "0.9.9", true},
        {"", "==", "", true},
        {"", "<=", "", true},
        {"", ">=", "", true},
        {"", "!=", "", false},
        {"", "<", "", false},
        {"", ">", "", false},
        {"", "==", "0.0", true},
        {"", "<", "1", true},
        {"-1", "<", "0", true},
        {"", "", "", true},
        {"abc", "", "..x", true},
        {"1.2.3", "~", "1.2.3", false},
        {"1.2.3", "=", "1.2.3", false},
        {"1.2.3", "", "9", true},
        {" 1", "==", "1", true},
        {"1", " ==", "1", false},
        {"1", "== ", "1", false},
        {"1.x", "<", "2.0", true},
        {"1.", "==", "1", true},
        {"1.", "==", "1.0", true},
        {"2 ", "==", "2", true},
        {"\t\n\v\f\r7", "==", "7", true},
        {"+4", "==", "4", true},
        {"007", "==", "7", true},
        {"0x10", "==", "0", true},
        {"2147483647", "==", "2147483647", true},
        {"-2147483648", "<", "-2147483647", true},
        {"1.5", "<", "1.6.x", true}, // stops at the second piece, "x" is never read
        // Pieces that must be read but have no 32-bit value make the comparison false.
        {"1..2", "==", "1..2", false},
        {".5", "<", "1", false},
        {"1.x", "==", "1.x", false},
        {"1", "!=", "1.y", false},
        {"abc", "==", "abc", false},
        {"- 1", "<", "0", false},
        {"+", "<", "0", false},
        {"2147483648", ">", "0", false},
        {"-2147483649", "<", "0", false},
        {"99999999999999999999", "==", "99999999999999999999", false},
        {"1.x", "~", "1.x", false},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(versionCompare(c.version, c.op, c.required), c.expected)
            << '"' << c.version << "\" " << c.op << " \"" << c.required << '"';
    }
}

// Half the length of a long text is far more room than its pieces need: 200 MiB of version text
// once reserved gigabytes.
TEST(Version, LongTextsReserveNoMoreThanTheirPiecesNeed) {
    // Half of these 8388608 characters would be 4194304 elements, far above the limit of 1000
    // checked below.
    const std::string onePiece(std::size_t{8} << 20, '7');
    EXPECT_LT(splitVersion(onePiece).capacity(), 1000u);
    EXPECT_LT(splitVersion("1." + onePiece + ".2").capacity(), 1000u);
    EXPECT_EQ(splitVersion("1." + onePiece + ".2").size(), 3u);
}

TEST(Version, HugeTextsGiveAnAnswer) {
    const std::string digits(100000, '9');
    EXPECT_FALSE(versionCompare(digits, "==", digits));
    // The first piece is empty and has no value, so even "<" is false.
    std::string dots(100000, '.');
    EXPECT_FALSE(versionCompare(dots, "<", "1"));
    std::string many = "1";
    for (int i = 0; i < 20000; ++i) {
        many += ".1";
    }
    // The first two pieces are equal; the third is 1 against a missing piece, which counts as 0.
    EXPECT_TRUE(versionCompare(many, ">", "1.1"));
    EXPECT_TRUE(versionCompare(many, "==", many));
}

} // namespace
} // namespace brindle
