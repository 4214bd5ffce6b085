/*
 * Reads the tokens of JSON5 text from UTF-8 bytes: white space and comments, strings, identifiers,
 * literal words and numbers. The methods share a cursor, the end of the text, a line counter and
 * the first error; each moves the cursor past what it accepts and returns false once an error is
 * recorded. The string and number readers expect the caller to have checked that a character is
 * there, since they look at the cursor at once. Non-ASCII bytes are decoded before they are
 * accepted, which is how invalid UTF-8 is found even inside comments.
 */
#include "platform/json5/scanner.hpp"

#include "platform/json5/unicode.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace json5 {

namespace {

using unicode::CharClass;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// Each half carries ten bits above 0x10000: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600.
char32_t combineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// A "\uXXXX" at p that yields a low surrogate: its value, without consuming anything.
bool lowSurrogateEscapeAt(const char* p, const char* end, char32_t& low) {
    // The whole escape takes six bytes; a shorter rest is left for the normal escape reader to
    // report.
    if (end - p < 6 || p[0] != '\\' || p[1] != 'u') {
        return false;
    }
    char32_t v = 0;
    for (int i = 2; i < 6; ++i) {
        const int h = hexValue(p[i]);
        if (h < 0) {
            return false;
        }
        v = v * 16 + static_cast<char32_t>(h);
    }
    low = v;
    return isLowSurrogate(v);
}

bool isAsciiIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_';
}

// ASCII is decided without the table. Digits, combining characters and the two zero-width joiners
// (U+200C, U+200D) may continue an identifier but not start one.
bool isIdentifierChar(char32_t cp, bool first) {
    if (cp < 0x80) {
        return isAsciiIdentifierStart(static_cast<char>(cp)) || (!first && isDigit(static_cast<char>(cp)));
    }
    const CharClass cls = unicode::classify(cp);
    if (cls == CharClass::Letter) {
        return true;
    }
    return !first && (cls == CharClass::IdentifierPart || cp == 0x200C || cp == 0x200D);
}

// Asked only about non-ASCII characters, as skipSpace handles the ASCII ones itself. Counting
// U+FEFF as space also lets a byte order mark at the start of the text pass.
bool isSpace(char32_t cp) {
    return cp == 0xA0 || cp == 0xFEFF || unicode::classify(cp) == CharClass::Space;
}

// Whether a decimal number too large or too small for a double overflows (rather than underflows): the
// position of its first significant digit plus its exponent.
bool overflows(std::string_view integer, std::string_view fraction, std::string_view exponent) {
    // Example: 1e400 gives 1 + 400 = 401, above zero, so it overflows; 0.001e-400 has two zeros
    // after the point and gives -2 - 400 = -402, so it underflows.
    std::int64_t magnitude = 0;
    if (std::size_t k = integer.find_first_not_of('0'); k != std::string_view::npos) {
        magnitude = static_cast<std::int64_t>(integer.size() - k);
    } else if (std::size_t f = fraction.find_first_not_of('0'); f != std::string_view::npos) {
        magnitude = -static_cast<std::int64_t>(f);
    }
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        exponent.remove_prefix(1);
    }
    constexpr std::int64_t saturation = 1'000'000'000;
    std::int64_t e = 0;
    for (char c : exponent) {
        // The cap keeps an exponent of any length from overflowing e: the largest intermediate
        // value is about ten times the cap.
        e = std::min(saturation, e * 10 + (c - '0'));
    }
    return magnitude + (negative ? -e : e) > 0;
}

} // namespace

// Keeps the first error, so an outer method may call this again with a more general kind without
// hiding the cause. The constant false lets callers write return fail(...).
bool Scanner::fail(ErrorKind kind) {
    if (error_.kind == None) {
        error_ = Error{kind, line_};
    }
    return false;
}

bool Scanner::lineBreakHere() const {
    if (atEnd()) {
        return false;
    }
    if (*p_ == '\n' || *p_ == '\r') {
        return true;
    }
    // U+2028 and U+2029 in UTF-8.
    return end_ - p_ >= 3 && p_[0] == '\xE2' && p_[1] == '\x80' && (p_[2] == '\xA8' || p_[2] == '\xA9');
}

// Must be called at a line break: whatever is neither CR nor LF is taken for the three bytes of
// U+2028 or U+2029. CRLF counts as one line. The constant true lets readEscape return the call
// directly.
bool Scanner::skipLineBreak() {
    if (*p_ == '\r') {
        ++p_;
        if (p_ != end_ && *p_ == '\n') {
            ++p_;
        }
    } else if (*p_ == '\n') {
        ++p_;
    } else {
        p_ += 3;
    }
    ++line_;
    return true;
}

// Stops before the first character that is neither space nor comment. Reaching the end of the text
// is success too, so callers check atEnd themselves.
bool Scanner::skipSpace() {
    while (p_ != end_) {
        switch (*p_) {
        case ' ':
        case '\t':
        case '\v':
        case '\f':
            ++p_;
            break;
        case '\n':
        case '\r':
            skipLineBreak();
            break;
        case '/':
            // A lone slash as the last byte could still have become a comment, hence the end of
            // the text and not a syntax error.
            if (end_ - p_ < 2) {
                return fail(UnexpectedEnd);
            }
            if (p_[1] == '/') {
                p_ += 2;
                if (!skipLineComment()) {
                    return false;
                }
            } else if (p_[1] == '*') {
                p_ += 2;
                if (!skipBlockComment()) {
                    return false;
                }
            } else {
                return fail(SyntaxError);
            }
            break;
        default: {
            if (static_cast<unsigned char>(*p_) < 0x80) {
                return true;
            }
            char32_t cp;
            const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
            if (n == 0) {
                return fail(SyntaxError);
            }
            // Tested before isSpace, so that U+2028 and U+2029 advance the line counter instead of
            // being passed over as plain space.
            if (lineBreakHere()) {
                skipLineBreak();
            } else if (isSpace(cp)) {
                p_ += n;
            } else {
                return true;
            }
        }
        }
    }
    return true;
}

// Leaves the line break unread so that skipSpace counts it in one place. A comment that runs to
// the end of the text is complete.
bool Scanner::skipLineComment() {
    while (p_ != end_) {
        const char c = *p_;
        if (c == '\n' || c == '\r') {
            return true; // the line break itself is white space
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            ++p_;
            continue;
        }
        if (lineBreakHere()) {
            return true;
        }
        char32_t cp;
        const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
        if (n == 0) {
            return fail(SyntaxError);
        }
        p_ += n;
    }
    return true;
}

bool Scanner::skipBlockComment() {
    while (p_ != end_) {
        const char c = *p_;
        if (c == '*' && end_ - p_ >= 2 && p_[1] == '/') {
            p_ += 2;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x80 && c != '\n' && c != '\r') {
            ++p_;
            continue;
        }
        if (lineBreakHere()) {
            skipLineBreak();
            continue;
        }
        char32_t cp;
        const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
        if (n == 0) {
            return fail(SyntaxError);
        }
        p_ += n;
    }
    return fail(UnexpectedEnd);
}

// Consumes nothing. A backslash is accepted unseen, and readIdentifier later judges the escape;
// invalid UTF-8 gives false and is left for the caller's next step to report.
bool Scanner::atIdentifierStart() const {
    if (atEnd()) {
        return false;
    }
    const char c = *p_;
    if (isAsciiIdentifierStart(c) || c == '\\') {
        return true;
    }
    char32_t cp;
    return static_cast<unsigned char>(c) >= 0x80 && unicode::decodeUtf8(p_, end_, cp) != 0 &&
           isIdentifierChar(cp, true);
}

bool Scanner::readHexDigits(int count, char32_t& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (atEnd()) {
            return fail(UnexpectedEnd);
        }
        const int h = hexValue(*p_);
        if (h < 0) {
            return fail(InvalidEscape);
        }
        value = value * 16 + static_cast<char32_t>(h);
        ++p_;
    }
    return true;
}

// Starts on the opening quote and ends past the matching one; the other kind of quote is ordinary
// text. Decoded text is appended to out, which is not cleared first.
bool Scanner::readString(std::string& out) {
    const char quote = *p_++;
    for (;;) {
        // Plain ASCII is collected as a run and appended at once; only quotes, backslashes, line
        // breaks and non-ASCII bytes need a closer look.
        const char* run = p_;
        while (p_ != end_) {
            const char c = *p_;
            if (c == quote || c == '\\' || c == '\n' || c == '\r' || static_cast<unsigned char>(c) >= 0x80) {
                break;
            }
            ++p_;
        }
        out.append(run, p_);
        if (atEnd()) {
            return fail(UnexpectedEnd);
        }
        const char c = *p_;
        if (c == quote) {
            ++p_;
            return true;
        }
        if (c == '\\') {
            if (!readEscape(out)) {
                return false;
            }
        } else if (c == '\n' || c == '\r') {
            return fail(SyntaxError);
        } else {
            char32_t cp;
            const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
            if (n == 0) {
                return fail(SyntaxError);
            }
            if (lineBreakHere()) {
                ++line_; // U+2028 and U+2029 may stand in a string as they are, and still end a line
            }
            out.append(p_, n);
            p_ += n;
        }
    }
}

bool Scanner::readEscape(std::string& out) {
    ++p_; // the backslash
    if (atEnd()) {
        return fail(UnexpectedEnd);
    }
    // Comes before the switch, because a CR or LF would otherwise reach the default case and be
    // added as a character.
    if (lineBreakHere()) {
        return skipLineBreak(); // a line continuation adds nothing
    }
    const char c = *p_;
    char simple = 0;
    switch (c) {
    case 'b':
        simple = '\b';
        break;
    case 'f':
        simple = '\f';
        break;
    case 'n':
        simple = '\n';
        break;
    case 'r':
        simple = '\r';
        break;
    case 't':
        simple = '\t';
        break;
    case 'v':
        simple = '\v';
        break;
    case '0':
        ++p_;
        // \0 followed by a digit would look like an octal escape, which JSON5 does not have.
        if (!atEnd() && isDigit(*p_)) {
            return fail(InvalidEscape);
        }
        out.push_back('\0');
        return true;
    case 'x': {
        ++p_;
        char32_t v;
        if (!readHexDigits(2, v)) {
            return false;
        }
        // The two digits name a code point, not a raw byte: \xE9 is appended as the UTF-8 bytes C3
        // A9.
        unicode::appendUtf8(out, v);
        return true;
    }
    case 'u': {
        ++p_;
        char32_t u;
        if (!readHexDigits(4, u)) {
            return false;
        }
        char32_t low;
        if (isHighSurrogate(u) && lowSurrogateEscapeAt(p_, end_, low)) {
            p_ += 6;
            u = combineSurrogates(u, low);
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            u = unicode::replacementCharacter;
        }
        unicode::appendUtf8(out, u);
        return true;
    }
    default:
        // Only 1 to 9 get here, as 0 has its own case.
        if (isDigit(c)) {
            return fail(InvalidEscape);
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            simple = c; // any other character stands for itself
            break;
        }
        // A non-ASCII character after the backslash stands for itself too, but has to be copied
        // with all its bytes.
        char32_t cp;
        const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
        if (n == 0) {
            return fail(SyntaxError);
        }
        out.append(p_, n);
        p_ += n;
        return true;
    }
    out.push_back(simple);
    ++p_;
    return true;
}

bool Scanner::readIdentifierEscape(char32_t& cp) {
    ++p_; // the backslash
    if (atEnd()) {
        return fail(UnexpectedEnd);
    }
    if (*p_ != 'u') {
        return fail(InvalidEscape);
    }
    ++p_;
    if (!readHexDigits(4, cp)) {
        return false;
    }
    char32_t low;
    if (isHighSurrogate(cp) && lowSurrogateEscapeAt(p_, end_, low)) {
        p_ += 6;
        cp = combineSurrogates(cp, low);
    }
    return true;
}

// Stops in front of the first raw character that cannot continue the name, which is then the
// caller's to judge. The same character written as an escape is an error, since an escape cannot
// belong to whatever follows the name.
bool Scanner::readIdentifier(std::string& out, bool& escaped) {
    escaped = false;
    for (bool first = true; !atEnd(); first = false) {
        const char c = *p_;
        if (c == '\\') {
            char32_t cp;
            if (!readIdentifierEscape(cp)) {
                return false;
            }
            if (isHighSurrogate(cp) || isLowSurrogate(cp) || !isIdentifierChar(cp, first)) {
                return fail(InvalidEscape);
            }
            unicode::appendUtf8(out, cp);
            escaped = true;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            if (!isIdentifierChar(static_cast<unsigned char>(c), first)) {
                break;
            }
            out.push_back(c);
            ++p_;
        } else {
            char32_t cp;
            const std::size_t n = unicode::decodeUtf8(p_, end_, cp);
            if (n == 0) {
                return fail(SyntaxError);
            }
            if (!isIdentifierChar(cp, first)) {
                break;
            }
            out.append(p_, n);
            p_ += n;
        }
    }
    return true;
}

bool Scanner::readLiteral(Value& out) {
    std::string word;
    bool escaped;
    if (!readIdentifier(word, escaped)) {
        return false;
    }
    if (!escaped) {
        if (word == "true" || word == "false") {
            out = Value(word == "true");
            return true;
        }
        if (word == "null") {
            out = Value();
            return true;
        }
        if (word == "Infinity") {
            out = Value(std::numeric_limits<double>::infinity());
            return true;
        }
        if (word == "NaN") {
            out = Value(std::numeric_limits<double>::quiet_NaN());
            return true;
        }
    }
    return fail(InvalidLiteral);
}

// Catches leftovers such as the x in 1.5x, which would otherwise surface later as a missing comma.
bool Scanner::numberEnds() {
    // A number may not run straight into a digit or an identifier.
    if (!atEnd() && (isDigit(*p_) || atIdentifierStart())) {
        return fail(InvalidLiteral);
    }
    return true;
}

// Reads the sign first, then a hex number, or a decimal one whose parts are marked off and checked
// before conversion. Integers that fit 64 signed bits stay integers; everything else becomes a
// double.
bool Scanner::readNumber(Value& out) {
    bool negative = false;
    if (*p_ == '+' || *p_ == '-') {
        negative = *p_ == '-';
        ++p_;
        if (atEnd()) {
            return fail(UnexpectedEnd);
        }
        if (atIdentifierStart()) {
            // Only Infinity and NaN may follow a sign.
            if (!readLiteral(out) || !out.isDouble()) {
                return fail(InvalidLiteral);
            }
            if (negative) {
                out = Value(-out.asDouble());
            }
            return true;
        }
    }
    if (end_ - p_ >= 2 && p_[0] == '0' && (p_[1] == 'x' || p_[1] == 'X')) {
        p_ += 2;
        const char* digits = p_;
        std::uint64_t u = 0;
        double d = 0;
        bool wide = false;
        for (int h; !atEnd() && (h = hexValue(*p_)) >= 0; ++p_) {
            // Checked before the shift: once u exceeds the maximum divided by 16, another digit
            // would push bits out. d follows along as the fallback for such values.
            wide = wide || u > (std::numeric_limits<std::uint64_t>::max() >> 4);
            u = u * 16 + static_cast<unsigned>(h);
            d = d * 16 + h;
        }
        if (p_ == digits) {
            return failHere(InvalidLiteral);
        }
        if (!numberEnds()) {
            return false;
        }
        constexpr std::uint64_t maxMagnitude = std::uint64_t{1} << 63;
        if (!wide && !negative && u < maxMagnitude) {
            out = Value(static_cast<std::int64_t>(u));
        } else if (!wide && negative && u <= maxMagnitude && u != 0) {
            // Subtracting while unsigned wraps by definition, which avoids negating a signed value
            // that has no positive counterpart.
            out = Value(static_cast<std::int64_t>(0 - u));
        } else {
            out = Value(negative ? -d : d);
        }
        return true;
    }

    const char* integer = p_;
    while (!atEnd() && isDigit(*p_)) {
        ++p_;
    }
    const std::string_view integerDigits(integer, static_cast<std::size_t>(p_ - integer));
    // A single 0 may stand before a point or an exponent, but 01 and 00.5 are refused.
    if (integerDigits.size() > 1 && integerDigits[0] == '0') {
        return fail(InvalidLiteral);
    }
    std::string_view fractionDigits;
    bool fraction = false;
    if (!atEnd() && *p_ == '.') {
        fraction = true;
        const char* f = ++p_;
        while (!atEnd() && isDigit(*p_)) {
            ++p_;
        }
        fractionDigits = std::string_view(f, static_cast<std::size_t>(p_ - f));
    }
    // Digits are needed on one side of the point only, so 5. and .5 pass while a lone point does
    // not. +-1 also ends here, because the second sign leaves both parts empty.
    if (integerDigits.empty() && fractionDigits.empty()) {
        return failHere(InvalidLiteral);
    }
    std::string_view exponentDigits;
    bool exponent = false;
    if (!atEnd() && (*p_ == 'e' || *p_ == 'E')) {
        exponent = true;
        const char* e = ++p_;
        if (!atEnd() && (*p_ == '+' || *p_ == '-')) {
            ++p_;
        }
        const char* digits = p_;
        while (!atEnd() && isDigit(*p_)) {
            ++p_;
        }
        if (p_ == digits) {
            return failHere(InvalidLiteral);
        }
        // The view includes the exponent's sign, which overflows strips off itself.
        exponentDigits = std::string_view(e, static_cast<std::size_t>(p_ - e));
    }
    if (!numberEnds()) {
        return false;
    }

    if (!fraction && !exponent) {
        std::uint64_t u = 0;
        const auto [ptr, ec] = std::from_chars(integerDigits.data(), p_, u);
        constexpr std::uint64_t maxMagnitude = std::uint64_t{1} << 63;
        // The limit is 9223372036854775807 without a minus and one more with it. Digits beyond 64
        // bits make from_chars report an error, and the number is then read as a double.
        if (ec == std::errc() && ptr == p_ && u != 0 && u <= maxMagnitude - (negative ? 0 : 1)) {
            out = Value(negative ? static_cast<std::int64_t>(0 - u) : static_cast<std::int64_t>(u));
            return true;
        }
        if (ec == std::errc() && u == 0 && !negative) {
            out = Value(std::int64_t{0});
            return true;
        }
        // -0 keeps its sign as a double; larger magnitudes fall through to double too.
    }
    double d = 0;
    // With no integer digits the conversion starts at the point itself, one byte before the
    // fraction digits, so .5 is read as 0.5.
    const char* first = integerDigits.empty() ? fractionDigits.data() - 1 : integerDigits.data();
    const auto [ptr, ec] = std::from_chars(first, p_, d);
    // from_chars reports the same code for too large and too small and leaves d unset, so the
    // digits decide: 1e999 becomes infinity and 1e-999 becomes zero.
    if (ec == std::errc::result_out_of_range) {
        d = overflows(integerDigits, fractionDigits, exponentDigits) ? std::numeric_limits<double>::infinity()
                                                                     : 0.0;
    } else if (ec != std::errc() || ptr != p_) {
        return fail(InvalidLiteral); // not reached for text that passed the checks above
    }
    // The sign was consumed at the start, so it is applied last; this also turns -0 and a negative
    // underflow into -0.0.
    out = Value(negative ? -d : d);
    return true;
}

} // namespace json5
