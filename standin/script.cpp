/*
 * Turns a text script into a list of commands and plays that list against a host. parseScript
 * splits each line into words, parseArguments checks them and fills one ScriptCommand, and the
 * first bad line drops the whole script. ScriptPlayer::startFrame is then to be called once per
 * frame; it runs commands until one of them ends the frame, and keeps its place and the frames
 * left to wait between calls.
 */
#include "standin/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace standin {
namespace {

using Kind = ScriptCommand::Kind;

std::string upper(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Accepts a text only if the number uses all of it, so "12px" and an empty word are refused.
// from_chars ignores the locale and takes neither a leading plus sign nor leading blanks.
template <class T> bool number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Reads the rest of a line after its command word into `cmd`; an error text when it does not fit.
std::string parseArguments(const std::string& word, const std::vector<std::string>& args,
                           ScriptCommand& cmd) {
    static const std::map<std::string, Kind> pointKinds = {
        {"move", Kind::move},       {"click", Kind::click},   {"press", Kind::press},
        {"release", Kind::release}, {"scroll", Kind::scroll}, {"resize", Kind::resize}};
    if (const auto it = pointKinds.find(word); it != pointKinds.end()) {
        cmd.kind = it->second;
        if (args.size() != 2 || !number(args[0], cmd.x) || !number(args[1], cmd.y)) {
            return word + " wants two numbers";
        }
        // A fraction is refused because it differs from its int cast: 640.5 is not 640. startFrame
        // casts both values back to int.
        if (cmd.kind == Kind::resize && (cmd.x < 1 || cmd.y < 1 || cmd.x != static_cast<int>(cmd.x) ||
                                         cmd.y != static_cast<int>(cmd.y))) {
            return "resize wants a width and a height of at least 1 pixel";
        }
        return {};
    }
    if (word == "frames") {
        cmd.kind = Kind::frames;
        if (args.size() != 1 || !number(args[0], cmd.count) || cmd.count < 0) {
            return "frames wants a count of 0 or more";
        }
        return {};
    }
    if (word == "close" || word == "quit") {
        cmd.kind = word == "close" ? Kind::close : Kind::quit;
        return args.empty() ? std::string() : word + " takes no argument";
    }
    if (word == "screenshot") {
        cmd.kind = Kind::screenshot;
        if (args.size() != 1) {
            return "screenshot wants one file name";
        }
        cmd.file = args[0];
        return {};
    }
    if (word == "key") {
        cmd.kind = Kind::key;
        if (args.empty()) {
            return "key wants a key name or code";
        }
        const auto code = keyCode(args[0]);
        if (!code) {
            return "unknown key: " + args[0];
        }
        cmd.key = *code;
        // These are GLFW's action codes and, below them, its modifier bits.
        static const std::map<std::string, int> actions = {{"press", 1}, {"release", 0}, {"repeat", 2}};
        static const std::map<std::string, int> modifiers = {{"shift", 1}, {"ctrl", 2}, {"alt", 4}};
        for (std::size_t i = 1; i < args.size(); ++i) {
            // An action counts only directly after the key. "key A press shift ctrl" gives mods 1
            // | 2 = 3, while "key A shift press" is an error at "press".
            if (const auto a = actions.find(args[i]); a != actions.end() && i == 1) {
                cmd.action = a->second;
            } else if (const auto m = modifiers.find(args[i]); m != modifiers.end()) {
                cmd.mods |= m->second;
            } else {
                return "unexpected word after the key: " + args[i];
            }
        }
        return {};
    }
    return "unknown command: " + word;
}

} // namespace

// Tries a single letter or digit first, then the names, then a decimal code, and the order
// matters: "5" is the digit key with code 53, not code 5, while "65" is the same key as "a". Names
// and letters match in either case.
std::optional<int> keyCode(const std::string& name) {
    static const std::map<std::string, int> named = {{"ESCAPE", 256},    {"ENTER", 257}, {"TAB", 258},
                                                     {"BACKSPACE", 259}, {"SPACE", 32},  {"RIGHT", 262},
                                                     {"LEFT", 263},      {"DOWN", 264},  {"UP", 265}};
    const std::string key = upper(name);
    if (key.size() == 1 && (std::isupper(static_cast<unsigned char>(key[0])) ||
                            std::isdigit(static_cast<unsigned char>(key[0])))) {
        return key[0]; // GLFW's codes of letters and digits are their upper-case ASCII codes
    }
    if (const auto it = named.find(key); it != named.end()) {
        return it->second;
    }
    int code = 0;
    if (number(name, code) && code >= 0) {
        return code;
    }
    return std::nullopt;
}

std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Cuts at the first '#' wherever it stands, so a screenshot's file name cannot contain
        // one.
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::string word;
        // Skipped lines still raise the counter in the loop header, so error messages give the
        // line number as seen in the file.
        if (!(words >> word)) {
            continue;
        }
        std::vector<std::string> args;
        for (std::string arg; words >> arg;) {
            args.push_back(arg);
        }
        ScriptCommand cmd;
        cmd.line = line;
        if (const std::string problem = parseArguments(word, args, cmd); !problem.empty()) {
            error = "line " + std::to_string(line) + ": " + problem;
            return std::nullopt;
        }
        commands.push_back(std::move(cmd));
    }
    return commands;
}

void ScriptPlayer::startFrame(ScriptHost& host) {
    // "frames 2" sets wait_ to 2 and ends its own frame. The next call lowers it to 1 and returns;
    // the one after lowers it to 0 and goes on with the commands. So two frames pass without
    // further commands.
    if (wait_ > 0 && --wait_ > 0) {
        return;
    }
    while (next_ < commands_.size()) {
        // Steps past the command before running it, so that a return from the switch resumes with
        // the one after it.
        const ScriptCommand& cmd = commands_[next_++];
        switch (cmd.kind) {
        case Kind::frames:
            // "frames 0" does not wait, and the next command runs in the same frame.
            if (cmd.count > 0) {
                wait_ = cmd.count;
                return;
            }
            break;
        case Kind::move:
            host.moveCursor(cmd.x, cmd.y);
            break;
        case Kind::click:
            // The cursor goes first because the button acts where the cursor is. Press and release
            // both reach the host within one frame.
            host.moveCursor(cmd.x, cmd.y);
            host.mouseButton(1);
            host.mouseButton(0);
            break;
        case Kind::press:
        case Kind::release:
            host.moveCursor(cmd.x, cmd.y);
            host.mouseButton(cmd.kind == Kind::press ? 1 : 0);
            break;
        case Kind::scroll:
            host.scroll(cmd.x, cmd.y);
            break;
        case Kind::key:
            host.key(cmd.key, cmd.action, cmd.mods);
            break;
        case Kind::resize:
            host.resize(static_cast<int>(cmd.x), static_cast<int>(cmd.y));
            break;
        case Kind::close:
            host.requestClose();
            break;
        case Kind::screenshot:
            // The picture shows what the commands before it did; the rest waits for the next frame.
            host.screenshot(cmd.file);
            wait_ = 1;
            return;
        case Kind::quit:
            host.quit();
            return;
        }
    }
    // Reached once no command is left, which for an empty script is the first frame. A script
    // ending in "frames N" gets here only after its wait has run out, and further calls tell the
    // host to quit again.
    host.quit();
}

} // namespace standin
