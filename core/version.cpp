#include "core/version.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

namespace brindle {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The piece's leading decimal integer after white space and an optional sign; nothing when the
// piece has no digit there or the number does not fit 32 bits.
std::optional<std::int32_t> readPiece(std::string_view piece) {
    std::size_t at = 0;
    while (at < piece.size() && isSpace(piece[at])) {
        ++at;
    }
    bool negative = false;
    if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
        negative = piece[at] == '-';
        ++at;
    }
    // Accumulate the magnitude; the negative range is one larger than the positive one.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    const std::size_t firstDigit = at;
    for (; at < piece.size() && piece[at] >= '0' && piece[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (piece[at] - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (at == firstDigit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<bool> applyOperator(const std::string& op, std::int32_t a, std::int32_t b) {
    if (op == "==") {
        return a == b;
    }
    if (op == "!=") {
        return a != b;
    }
    if (op == "<") {
        return a < b;
    }
    if (op == "<=") {
        return a <= b;
    }
    if (op == ">") {
        return a > b;
    }
    if (op == ">=") {
        return a >= b;
    }
    return std::nullopt;
}

bool compareVersions(const std::string& version, const std::string& op, const std::string& required) {
    if (op.empty()) {
        return true;
    }
    const std::vector<std::string> left = splitVersion(version);
    const std::vector<std::string> right = splitVersion(required);
    const std::size_t count = std::max(left.size(), right.size());
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::int32_t> pieceA =
            i < left.size() ? readPiece(left[i]) : std::optional<std::int32_t>{0};
        const std::optional<std::int32_t> pieceB =
            i < right.size() ? readPiece(right[i]) : std::optional<std::int32_t>{0};
        // A piece that has no 32-bit value makes the comparison undecidable; it answers false.
        if (!pieceA || !pieceB) {
            return false;
        }
        a = *pieceA;
        b = *pieceB;
        if (a != b) {
            break;
        }
    }
    return applyOperator(op, a, b).value_or(false);
}

} // namespace

std::vector<std::string> splitVersion(const std::string& text) {
    std::vector<std::string> pieces;
    pieces.reserve(text.size() / 2);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string::npos) {
            pieces.emplace_back(text, start);
            break;
        }
        pieces.emplace_back(text, start, dot - start);
        start = dot + 1;
    }
    return pieces;
}

} // namespace brindle

BRINDLE_API bool versionCompare(const std::string& version, const std::string& op,
                                const std::string& required) {
    // Mods call this across the module boundary: no exception may leave it, not even bad_alloc.
    try {
        return brindle::compareVersions(version, op, required);
    } catch (const std::exception&) {
        return false;
    }
}
