/*
 * Checks manifest dependency strings and turns them into ModDependency records. appendDependencies
 * walks the JSON object and hands each text to matchDependencyString, which splits it at single
 * spaces and then consumes an optional prefix, an optional keyword and an optional
 * operator-version pair, in that order. The keyword tables then translate the matched prefix and
 * keyword into kind and order.
 */
#include "core/dependency_string.hpp"

#include "core/message.hpp"

#include <nlohmann/json.hpp>

namespace brindle {
namespace {

constexpr std::string_view notAStringMessage = "info.json5: An entry in \"dependencies\" is not a string";
constexpr std::string_view invalidStringMessage = "info.json5: Invalid dependency string \"{}\"";

// prefix, keyword, operator and version: a valid string never has more space-separated tokens.
constexpr std::size_t maxTokens = 4;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isOperator(std::string_view token) {
    return token == "<" || token == ">" || token == "<=" || token == ">=" || token == "==" || token == "!=";
}

// One or more digits, then any number of "." followed by one or more digits.
bool isVersion(std::string_view token) {
    // True while the last character read was a digit, so a dot needs a digit before it and the
    // text cannot end on a dot: "1.2" passes, while "", ".1", "1..2" and "1." fail.
    bool digitBefore = false;
    for (const char c : token) {
        if (isAsciiDigit(c)) {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

} // namespace

DependencyMatch matchDependencyString(const std::string& text) {
    DependencyMatch match;
    if (text.empty()) {
        match.matched = true;
        return match;
    }

    std::array<std::string_view, maxTokens> tokens;
    std::size_t count = 0;
    const std::string_view rest = text;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = rest.find(' ', start);
        // For the last token space is npos; the length is then huge and substr cuts it to the end
        // of the text.
        const std::string_view token = rest.substr(start, space - start);
        // An empty token means a leading, trailing or doubled space, which is refused; the count
        // test stops a fifth token before it is written past the array.
        if (token.empty() || count == maxTokens) {
            return match;
        }
        tokens[count++] = token;
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }

    std::size_t next = 0;
    if (tokens[next] == "?" || tokens[next] == "!") {
        match.prefix = tokens[next++];
    }
    if (next < count && (tokens[next] == "before" || tokens[next] == "after")) {
        match.order = tokens[next++];
    }
    if (next == count) {
        match.matched = true;
        return match;
    }
    // "? after >= 1.2" arrives here with next 2 and count 4; an operator without a version leaves
    // a difference of 1 and fails.
    if (count - next != 2 || !isOperator(tokens[next]) || !isVersion(tokens[next + 1])) {
        return match;
    }
    match.op = tokens[next];
    match.version = tokens[next + 1];
    match.matched = true;
    return match;
}

bool appendDependencies(const nlohmann::json& entries, ModInfo& mod, std::string& rejection) {
    // nlohmann's objects keep their members in ascending byte order of the names.
    for (const auto& [key, value] : entries.items()) {
        if (!value.is_string()) {
            rejection = notAStringMessage;
            return false;
        }
        const std::string& text = value.get_ref<const std::string&>();
        DependencyMatch match = matchDependencyString(text);
        if (!match.matched) {
            rejection = formatMessage(invalidStringMessage, {text});
            return false;
        }
        // Records added here stay in mod.dependencies even when a later member is rejected.
        mod.dependencies.push_back(ModDependency{
            key,
            dependencyOrderKeywords[match.order],
            dependencyKindKeywords[match.prefix],
            std::move(match.op),
            std::move(match.version),
        });
    }
    return true;
}

} // namespace brindle
