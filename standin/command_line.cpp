/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * defaults. Later arguments override earlier ones, so --no-brindle after --brindle leaves the path
 * empty. The first bad argument ends the pass with a message and no options.
 */
#include "standin/command_line.hpp"

#include <charconv>

namespace standin {
namespace {

// Writes width and height only after every check has passed. "1280x720" splits at index 4 into
// 1280 and 720. Both numbers must use up their whole part, so "1280x720p" and "12x3x4" are
// refused, as are zero and negative sizes.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    int w = 0;
    int h = 0;
    const auto [widthEnd, widthError] = std::from_chars(begin, begin + cross, w);
    const auto [heightEnd, heightError] = std::from_chars(begin + cross + 1, end, h);
    if (widthError != std::errc() || heightError != std::errc() || widthEnd != begin + cross ||
        heightEnd != end || w <= 0 || h <= 0) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, const std::string& defaultBrindle,
                                    std::string& error) {
    Options options;
    options.brindlePath = defaultBrindle;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value, so the loop does not read it as an option next. The value is
        // taken as it stands: "--script --headless" names a script called "--headless".
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "missing value after " + arg;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-brindle") {
            options.brindlePath.clear();
        } else if (arg == "--game-dir" || arg == "--brindle" || arg == "--script" || arg == "--trace" ||
                   arg == "--size") {
            const std::string* v = value();
            if (v == nullptr) {
                return std::nullopt;
            }
            if (arg == "--game-dir") {
                options.gameDir = *v;
            } else if (arg == "--brindle") {
                options.brindlePath = *v;
            } else if (arg == "--script") {
                options.scriptPath = *v;
            } else if (arg == "--trace") {
                options.tracePath = *v;
            } else if (!parseSize(*v, options.width, options.height)) {
                error = "bad size (want WxH): " + *v;
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

} // namespace standin
