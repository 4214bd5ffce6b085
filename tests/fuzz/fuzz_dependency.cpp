// Dependency strings and version comparison on arbitrary bytes: no crash, and the answers agree
// with themselves.
#include "core/dependency_string.hpp"
#include "core/version.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborts in every build type, unlike assert, so that the fuzzer records a broken condition as a
// crash.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The non-empty groups, joined by single spaces in the order listed, must rebuild the text
// exactly, so a match can neither drop nor alter a byte. A text that does not match is not checked
// further.
void checkMatch(const std::string& text) {
    const brindle::DependencyMatch match = brindle::matchDependencyString(text);
    if (!match.matched) {
        return;
    }
    // An operator and a version come together or not at all.
    check(match.op.empty() == match.version.empty());
    std::string joined;
    for (const std::string* group : {&match.prefix, &match.order, &match.op, &match.version}) {
        if (group->empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += *group;
    }
    check(joined == text);
}

// Either every operator answers false (a piece without a value) or the answers form one ordering.
void checkCompare(const std::string& version, const std::string& required) {
    const bool less = versionCompare(version, "<", required);
    const bool equal = versionCompare(version, "==", required);
    const bool greater = versionCompare(version, ">", required);
    const bool lessEqual = versionCompare(version, "<=", required);
    const bool greaterEqual = versionCompare(version, ">=", required);
    const bool notEqual = versionCompare(version, "!=", required);
    // The empty operator holds even when a piece has no value, so it is checked before the early
    // return.
    check(versionCompare(version, "", required));
    if (!(less || equal || greater)) {
        check(!lessEqual && !greaterEqual && !notEqual);
        return;
    }
    // The bools add up as integers, so exactly one of the three must be true.
    check(less + equal + greater == 1);
    check(lessEqual == (less || equal) && greaterEqual == (greater || equal) && notEqual == !equal);
    check(versionCompare(required, ">", version) == less);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkMatch(input);

    // Three texts separated by '|': version, operator, required.
    const std::string_view all = input;
    // For "1.2|>=|1.0" the separators are at 3 and 6, which makes the operator the 2 characters
    // from 4. Any further '|' stays in the required text. With fewer than two separators, the
    // whole input is compared with itself.
    const std::size_t first = all.find('|');
    const std::size_t second = first == std::string_view::npos ? first : all.find('|', first + 1);
    if (second == std::string_view::npos) {
        checkCompare(input, input);
        return 0;
    }
    const std::string version(all.substr(0, first));
    const std::string op(all.substr(first + 1, second - first - 1));
    const std::string required(all.substr(second + 1));
    // The operator is arbitrary here, so no particular answer is expected; the call only has to
    // return.
    static_cast<void>(versionCompare(version, op, required));
    checkCompare(version, required);
    return 0;
}
