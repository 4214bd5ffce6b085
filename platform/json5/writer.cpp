/*
 * Turns a value tree into compact JSON text with no white space between tokens. toJson starts an
 * empty string and writeValue appends to it, calling itself for nested elements and members and
 * handing strings, keys and doubles to the helpers. Only toJson catches an allocation failure; the
 * helpers let it pass through.
 */
#include "platform/json5/json5.hpp"
#include "platform/json5/unicode.hpp"

#include <charconv>
#include <cmath>
#include <new>

namespace json5 {

namespace {

void writeString(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end) {
        // Plain ASCII is gathered into a run and appended at once; the loop stops at a byte that
        // needs an escape or UTF-8 decoding.
        const char* run = p;
        while (p != end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
                break;
            }
            ++p;
        }
        out.append(run, p);
        if (p == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            // Text read from JSON5 is always valid UTF-8; anything else becomes U+FFFD so the output stays
            // JSON.
            char32_t cp;
            const std::size_t n = unicode::decodeUtf8(p, end, cp);
            if (n == 0) {
                unicode::appendUtf8(out, unicode::replacementCharacter);
                // Skips one byte only, so decoding resumes at the next one and a valid character
                // after the bad byte is kept.
                ++p;
            } else {
                out.append(p, n);
                p += n;
            }
            continue;
        }
        out.push_back('\\');
        switch (c) {
        case '"':
            out.push_back('"');
            break;
        case '\\':
            out.push_back('\\');
            break;
        case '\b':
            out.push_back('b');
            break;
        case '\f':
            out.push_back('f');
            break;
        case '\n':
            out.push_back('n');
            break;
        case '\r':
            out.push_back('r');
            break;
        case '\t':
            out.push_back('t');
            break;
        default:
            out.append("u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
        ++p;
    }
    out.push_back('"');
}

void writeDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out.append("null"); // NaN and the infinities have no JSON form
        return;
    }
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits easily in 64 bytes.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out.append(text);
    // 5.0 comes out as 5 and gets .0 appended, while 0.5 and 1e+30 already show they are doubles.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out.append(".0"); // stays a double when read again
    }
}

// Recurses once per nesting level, so stack use grows with the depth of the tree.
void writeValue(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
        out.append("null");
        break;
    case Value::Type::Boolean:
        out.append(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Integer: {
        // The longest case, -9223372036854775808, takes 20 characters.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.asInteger());
        out.append(buffer, result.ptr);
        break;
    }
    case Value::Type::Double:
        writeDouble(out, value.asDouble());
        break;
    case Value::Type::String:
        writeString(out, value.asString());
        break;
    case Value::Type::Array: {
        out.push_back('[');
        bool first = true;
        for (const Value& element : value.asArray()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            writeValue(out, element);
        }
        out.push_back(']');
        break;
    }
    case Value::Type::Object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, member] : value.asObject()) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            writeString(out, key);
            out.push_back(':');
            writeValue(out, member);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

std::string toJson(const Value& value) {
    try {
        std::string out;
        writeValue(out, value);
        return out;
    } catch (const std::bad_alloc&) {
        // The partial text is dropped, so the caller still gets complete JSON, but cannot tell
        // this from a real null.
        return "null";
    }
}

std::string toJson(const Document& document) {
    return toJson(document.root);
}

} // namespace json5
