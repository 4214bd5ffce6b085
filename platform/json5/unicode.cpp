/*
 * Classifies code points by binary search in the range table and converts between code points and
 * UTF-8 bytes. The functions share no state but that read-only table. Decoding checks its input
 * and returns 0 on failure, while encoding relies on the caller to pass a valid code point.
 */
#include "platform/json5/unicode.hpp"

#include <algorithm>

namespace json5::unicode {

CharClass classify(char32_t cp) {
    const CharRange* end = charRanges + charRangeCount;
    // Finds the first range starting after cp; as the ranges are disjoint, only the one before it
    // can hold cp.
    const CharRange* it =
        std::upper_bound(charRanges, end, cp, [](char32_t c, const CharRange& r) { return c < r.first; });
    // ASCII ends up here, since the table starts above it; stepping back would leave the array.
    if (it == charRanges) {
        return CharClass::Other;
    }
    --it;
    return cp <= it->last ? it->charClass : CharClass::Other;
}

std::size_t decodeUtf8(const char* p, const char* end, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    const std::size_t available = static_cast<std::size_t>(end - p);
    if (available == 0) {
        return 0;
    }
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length;
    char32_t min;
    // C0 and C1 could only start overlong forms, and F5 and up would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (available < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(i)) {
            return 0;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 passes the checks above but gives 0, below the min of 0x800, so it is overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void appendUtf8(std::string& out, char32_t cp) {
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

} // namespace json5::unicode
