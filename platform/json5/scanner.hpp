#pragma once
// The lexical level of JSON5: white space, comments, strings, numbers and identifiers, with line counting.
// Each read stops at the first problem and records it; the parser decides what may come where.
#include "platform/json5/json5.hpp"

#include <string>
#include <string_view>

namespace json5 {

class Scanner {
  public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Skips white space and comments. False on an unterminated or malformed comment or invalid UTF-8.
    bool skipSpace();

    bool atEnd() const { return p_ == end_; }
    char peek() const { return *p_; } // only when !atEnd()
    void advance() { ++p_; }          // only over an ASCII character that is not a line break

    // Whether an identifier (a key without quotes, or a literal word) starts here.
    bool atIdentifierStart() const;

    // Each read starts at the first character of its token and appends the decoded text to out.
    bool readString(std::string& out);
    // escaped tells whether any \u escape was used (a literal word may not be written with escapes).
    bool readIdentifier(std::string& out, bool& escaped);
    bool readNumber(Value& out);
    // A word in value position: true, false, null, Infinity or NaN.
    bool readLiteral(Value& out);

    // Records an error at the current line; returns false for use in a return statement.
    bool fail(ErrorKind kind);
    // The end of the text is UnexpectedEnd, anything else the given kind.
    bool failHere(ErrorKind kind) { return fail(atEnd() ? UnexpectedEnd : kind); }
    Error error() const { return error_; }

  private:
    bool skipLineBreak(); // at LF, CR, U+2028 or U+2029: steps over it (CRLF as one) and counts the line
    bool lineBreakHere() const;
    bool skipLineComment();  // after "//": up to the line break
    bool skipBlockComment(); // after "/*": past the closing "*/"
    bool readEscape(std::string& out);
    bool readHexDigits(int count, char32_t& value);
    bool readIdentifierEscape(char32_t& cp);
    bool numberEnds();

    const char* p_;
    const char* end_;
    int line_ = 1;
    Error error_;
};

} // namespace json5
