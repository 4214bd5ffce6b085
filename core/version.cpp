#include "core/version.hpp"

#include "core/export_guard.hpp"

#include <algorithm>
#include <cstdint>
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

// The pieces of a version text one at a time, cut as splitVersion cuts them, so that comparing
// needs no memory beyond the two texts however many pieces they have.
class Pieces {
  public:
    explicit Pieces(std::string_view text) : text_(text) {}

    // The next piece, or nothing after the last.
    std::optional<std::string_view> next() {
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        const std::size_t dot = text_.find('.', at_);
        const std::size_t end = dot == std::string_view::npos ? text_.size() : dot;
        const std::string_view piece = text_.substr(at_, end - at_);
        at_ = dot == std::string_view::npos ? text_.size() : dot + 1;
        return piece;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool compareVersions(const std::string& version, const std::string& op, const std::string& required) {
    if (op.empty()) {
        return true;
    }
    Pieces left(version);
    Pieces right(required);
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (;;) {
        const std::optional<std::string_view> pieceA = left.next();
        const std::optional<std::string_view> pieceB = right.next();
        if (!pieceA && !pieceB) {
            break;
        }
        // A piece that a list does not have counts as 0 and is not read.
        const std::optional<std::int32_t> valueA =
            pieceA ? readPiece(*pieceA) : std::optional<std::int32_t>{0};
        const std::optional<std::int32_t> valueB =
            pieceB ? readPiece(*pieceB) : std::optional<std::int32_t>{0};
        // A piece that has no 32-bit value makes the comparison undecidable; it answers false.
        if (!valueA || !valueB) {
            return false;
        }
        a = *valueA;
        b = *valueB;
        if (a != b) {
            break;
        }
    }
    return applyOperator(op, a, b).value_or(false);
}

} // namespace

std::vector<std::string> splitVersion(const std::string& text) {
    // Room for half the text's length, so that short texts never grow the list, but bounded: past
    // that the list grows with the pieces found, and a long text with few dots reserves nothing more.
    constexpr std::size_t maxReserved = 64;
    std::vector<std::string> pieces;
    pieces.reserve(std::min(text.size() / 2, maxReserved));
    Pieces cut(text);
    while (const std::optional<std::string_view> piece = cut.next()) {
        pieces.emplace_back(*piece);
    }
    return pieces;
}

} // namespace brindle

BRINDLE_API bool versionCompare(const std::string& version, const std::string& op,
                                const std::string& required) noexcept {
    return brindle::guarded(false, [&] { return brindle::compareVersions(version, op, required); });
}
