/*
 * Reads JSON5 text by recursive descent and builds the value tree bottom-up. The entry functions
 * null the document and hand the text to a Parser, whose methods look at the next character, let
 * the Scanner read strings, numbers and words, and call each other for nested containers. The
 * Scanner holds the position, the line and the first error, so a false return only has to be
 * passed up. A container is built in a local and moved out once its bracket closes, and the
 * document receives the root only after the whole text was accepted.
 */
#include "platform/json5/json5.hpp"
#include "platform/json5/scanner.hpp"

#include <algorithm>
#include <fstream>
#include <numeric>

namespace json5 {

namespace {

// A key given twice keeps its first place and takes the last value. Small objects are checked pairwise,
// larger ones through a sorted index, so a long object stays O(n log n). Nothing is allocated for small
// objects without repeated keys, the usual case.
void mergeDuplicateKeys(Object& object) {
    constexpr std::size_t pairwiseLimit = 16;
    const std::size_t n = object.size();
    // For each member, the index of the first member with its key.
    std::vector<std::size_t> firstOf;
    // The table starts as the identity, so firstOf[i] == i marks a member that stays. It is built
    // at the first repeated key; an empty table therefore means that no key is repeated.
    const auto noteDuplicate = [&](std::size_t first, std::size_t later) {
        if (firstOf.empty()) {
            firstOf.resize(n);
            std::iota(firstOf.begin(), firstOf.end(), std::size_t{0});
        }
        firstOf[later] = first;
    };
    if (n <= pairwiseLimit) {
        for (std::size_t j = 1; j < n; ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                // i runs upward and stops at the first match, so a third occurrence is also noted
                // against the first and not against the second.
                if (object[i].first == object[j].first) {
                    noteDuplicate(i, j);
                    break;
                }
            }
        }
    } else {
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Stability keeps equal keys in text order, so each run of equal keys begins with the
        // member that appeared first.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return object[a].first < object[b].first; });
        for (std::size_t k = 1; k < n; ++k) {
            if (object[order[k]].first == object[order[k - 1]].first) {
                // The left neighbour may itself be a repeat, so its noted first is passed on. With
                // keys a, b, a, a the order is 0, 2, 3, 1: member 2 is noted against 0, then
                // member 3 takes 0 from firstOf[2].
                noteDuplicate(firstOf.empty() ? order[k - 1] : firstOf[order[k - 1]], order[k]);
            }
        }
    }
    if (firstOf.empty()) {
        return;
    }
    // Later values replace the first in text order; then the repeated members are dropped.
    std::size_t kept = 0;
    // Going upward lets the last value win: {a:1, b:2, a:3} has firstOf 0, 1, 0, so member 0 takes
    // 3 and the result is a:3, b:2.
    for (std::size_t i = 0; i < n; ++i) {
        if (firstOf[i] != i) {
            object[firstOf[i]].second = std::move(object[i].second);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (firstOf[i] == i) {
            // Avoids moving a member onto itself while nothing has been dropped yet.
            if (kept != i) {
                object[kept] = std::move(object[i]);
            }
            ++kept;
        }
    }
    object.resize(kept);
}

class Parser {
  public:
    explicit Parser(std::string_view text) : scanner_(text) {}

    Error parseDocument(Value& root) {
        if (!scanner_.skipSpace()) {
            return scanner_.error();
        }
        if (scanner_.atEnd()) {
            scanner_.fail(UnexpectedEnd);
            return scanner_.error();
        }
        if (scanner_.peek() != '{' && scanner_.peek() != '[') {
            scanner_.fail(InvalidRoot);
            return scanner_.error();
        }
        // When parseValue or skipSpace fails, the error is already recorded and this condition is
        // simply false.
        if (parseValue(root, 0) && scanner_.skipSpace() && !scanner_.atEnd()) {
            scanner_.fail(SyntaxError); // text after the root
        }
        return scanner_.error();
    }

  private:
    // depth counts the containers around this value: 0 for the root, and one more is passed for
    // each bracket opened.
    bool parseValue(Value& out, int depth) {
        if (!scanner_.skipSpace()) {
            return false;
        }
        if (scanner_.atEnd()) {
            return scanner_.fail(UnexpectedEnd);
        }
        switch (const char c = scanner_.peek()) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"':
        case '\'': {
            std::string text;
            if (!scanner_.readString(text)) {
                return false;
            }
            out = Value(std::move(text));
            return true;
        }
        default:
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
                return scanner_.readNumber(out);
            }
            // A backslash counts as an identifier start, so an escaped word gets its error from
            // readLiteral instead of the SyntaxError below.
            if (scanner_.atIdentifierStart()) {
                return scanner_.readLiteral(out);
            }
            return scanner_.fail(SyntaxError);
        }
    }

    // After an element or member: true with more set when a ',' was passed, true with more false at the
    // closing bracket (consumed).
    bool parseSeparator(char close, bool& more) {
        if (!scanner_.skipSpace()) {
            return false;
        }
        if (!scanner_.atEnd() && scanner_.peek() == ',') {
            scanner_.advance();
            more = true;
            return true;
        }
        if (!scanner_.atEnd() && scanner_.peek() == close) {
            scanner_.advance();
            more = false;
            return true;
        }
        return scanner_.failHere(CommaExpected);
    }

    // Skips space and consumes close when it comes next (an empty container or a trailing comma).
    bool closesHere(char close, bool& closed) {
        if (!scanner_.skipSpace()) {
            return false;
        }
        // At the end of the text closed is false and the call still succeeds; the parseValue or
        // parseKey that follows then reports UnexpectedEnd.
        closed = !scanner_.atEnd() && scanner_.peek() == close;
        if (closed) {
            scanner_.advance();
        }
        return true;
    }

    bool parseArray(Value& out, int depth) {
        if (depth > maxDepth) {
            return scanner_.fail(SyntaxError);
        }
        scanner_.advance(); // [
        Array array;
        // closesHere runs before each element, so [] and [1,] both end there, while [,] reaches
        // parseValue with the comma and fails.
        for (bool more = true; more;) {
            bool closed;
            if (!closesHere(']', closed)) {
                return false;
            }
            if (closed) {
                break;
            }
            if (!parseValue(array.emplace_back(), depth) || !parseSeparator(']', more)) {
                return false;
            }
        }
        out = Value(std::move(array));
        return true;
    }

    bool parseKey(std::string& key) {
        if (scanner_.atEnd()) {
            return scanner_.fail(UnexpectedEnd);
        }
        const char c = scanner_.peek();
        if (c == '"' || c == '\'') {
            return scanner_.readString(key);
        }
        if (scanner_.atIdentifierStart()) {
            bool escaped;
            return scanner_.readIdentifier(key, escaped);
        }
        return scanner_.fail(SyntaxError);
    }

    bool parseObject(Value& out, int depth) {
        if (depth > maxDepth) {
            return scanner_.fail(SyntaxError);
        }
        scanner_.advance(); // {
        Object object;
        for (bool more = true; more;) {
            bool closed;
            if (!closesHere('}', closed)) {
                return false;
            }
            if (closed) {
                break;
            }
            // The reference holds until the next emplace_back, which comes only after this
            // member's value is complete; nested objects grow their own containers.
            Member& member = object.emplace_back();
            if (!parseKey(member.first) || !scanner_.skipSpace()) {
                return false;
            }
            if (scanner_.atEnd() || scanner_.peek() != ':') {
                return scanner_.failHere(ColonExpected);
            }
            scanner_.advance();
            if (!parseValue(member.second, depth) || !parseSeparator('}', more)) {
                return false;
            }
        }
        if (object.size() > 1) {
            mergeDuplicateKeys(object);
        }
        out = Value(std::move(object));
        return true;
    }

    Scanner scanner_;
};

} // namespace

Error fromString(std::string_view text, Document& document) {
    document.root = Value();
    // Parsing into a local keeps a partly read tree, or a root followed by stray text, out of the
    // document.
    Value root;
    const Error error = Parser(text).parseDocument(root);
    if (error.ok()) {
        document.root = std::move(root);
    }
    return error;
}

Error fromFile(const std::filesystem::path& path, Document& document) {
    document.root = Value();
    // Binary mode hands line breaks over unchanged, so lines are counted as in the file's bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{CouldNotOpen, 0};
    }
    std::string text;
    char buffer[1 << 14];
    // The last, shorter block makes read fail but still has a nonzero gcount, so it is appended
    // before the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error stops
    // here.
    if (in.bad()) {
        return Error{CouldNotOpen, 0};
    }
    return fromString(text, document);
}

} // namespace json5
