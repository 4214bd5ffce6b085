#pragma once
// Reader and writer for JSON5 text (JSON5 1.0 grammar).
//
// Reading: the root must be an object or an array. The first problem found ends the read; the error gives
// its kind and the line (from 1) at which the reader stopped. Line breaks are LF, CR, CRLF, U+2028 and
// U+2029 (also where they stand inside a string). Kinds reported, by cause:
//   InvalidRoot    the first value is neither an object nor an array
//   UnexpectedEnd  the text ends inside a value, a string, an escape or a block comment, or is empty
//   SyntaxError    a character that cannot start what is expected there (a key, a value, a comment), a raw
//                  line break inside a string, text after the root, invalid UTF-8 anywhere, or nesting
//                  deeper than maxDepth
//   InvalidLiteral a word or number that is not a JSON5 literal (tru, undefined, 01, 1e, 0x, 1.5x, +-1)
//   InvalidEscape  \1..\9, \0 followed by a digit, \x or \u without enough hex digits, and in a key any
//                  escape other than a \u that yields an identifier character
//   CommaExpected  after a member or element, something other than ',' or the closing bracket
//   ColonExpected  after a key, something other than ':'
//   CouldNotOpen   fromFile could not open or read the file (line 0)
// The kinds BooleanExpected to InvalidEnum name mismatches of a typed read and are never reported here.
// On error the document is left null.
//
// Values: numbers without fraction or exponent that fit a signed 64-bit integer (decimal or hex) are
// integers, all others doubles (so -0 is the double -0.0). Strings hold UTF-8; a lone surrogate from a \u
// escape becomes U+FFFD. Duplicate keys: the last value wins, at the place where the key first appeared.
//
// Writing: toJson gives compact strict JSON: member names in double quotes, '"' and '\' escaped, control
// characters as \b \f \n \r \t or \u00XX, other text as UTF-8 (invalid bytes in strings built by hand become
// U+FFFD). NaN and the infinities have no JSON form and are written as null. Integers are written exactly,
// doubles with the shortest text that reads back to the same value, always with a '.' or an exponent.
#include "platform/json5/value.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace json5 {

enum ErrorKind : int {
    None = 0,
    InvalidRoot = 1,
    UnexpectedEnd = 2,
    SyntaxError = 3,
    InvalidLiteral = 4,
    InvalidEscape = 5,
    CommaExpected = 6,
    ColonExpected = 7,
    BooleanExpected = 8,
    NumberExpected = 9,
    StringExpected = 10,
    ObjectExpected = 11,
    ArrayExpected = 12,
    WrongArraySize = 13,
    InvalidEnum = 14,
    CouldNotOpen = 15,
};

struct Error {
    int kind = None;
    int line = 0;

    bool ok() const { return kind == None; }
    bool operator==(const Error&) const = default;
};

// Objects and arrays nested deeper than this are refused (SyntaxError) so that no read can exhaust the stack.
inline constexpr int maxDepth = 512;

Error fromString(std::string_view text, Document& document);
Error fromFile(const std::filesystem::path& path, Document& document);

// Never throws; if memory runs out the result is "null".
std::string toJson(const Document& document);
std::string toJson(const Value& value);

} // namespace json5
