#pragma once
// UTF-8 decoding and encoding, and the character classes the JSON5 grammar needs.
#include <cstddef>
#include <cstdint>
#include <string>

namespace json5::unicode {

enum class CharClass : std::uint8_t {
    Other,
    Letter,         // Lu Ll Lt Lm Lo Nl: may start an identifier
    IdentifierPart, // Mn Mc Nd Pc: may follow the first character of an identifier
    Space,          // Zs
};

struct CharRange {
    char32_t first;
    char32_t last;
    CharClass charClass;
};

// Ranges above ASCII, sorted and disjoint (generated table).
extern const CharRange charRanges[];
extern const std::size_t charRangeCount;

CharClass classify(char32_t cp);

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes one well-formed UTF-8 sequence at [p, end) (no overlongs, no surrogates, at most U+10FFFF).
// Returns its length in bytes, or 0 when the bytes there are not one.
std::size_t decodeUtf8(const char* p, const char* end, char32_t& cp);

// Appends cp (at most U+10FFFF, no surrogate) as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

} // namespace json5::unicode
