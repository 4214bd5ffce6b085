// Message templates: each "{}" is replaced, left to right, by the next argument. A template
// with more "{}" than arguments keeps the rest as literal text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace brindle {

inline std::string formatMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    auto next = args.begin();
    std::size_t pos = 0;
    while (next != args.end()) {
        const std::size_t hole = pattern.find("{}", pos);
        if (hole == std::string_view::npos) {
            break;
        }
        out.append(pattern.substr(pos, hole - pos));
        out.append(*next++);
        pos = hole + 2;
    }
    out.append(pattern.substr(pos));
    return out;
}

} // namespace brindle
