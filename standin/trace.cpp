/*
 * Turns each reported event into a JSON object, stamps it with the current frame and appends it as
 * a line to one file. The file and the frame number are shared by the functions here.
 */
#include "standin/trace.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace standin::trace {
namespace {

std::FILE* sink = nullptr;
long currentFrame = 0;

void write(nlohmann::json record) {
    if (sink == nullptr) {
        return;
    }
    record["frame"] = currentFrame;
    // Indent -1 keeps the record on one line. The replace handler substitutes invalid UTF-8, on
    // which dump would otherwise throw.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(line.c_str(), sink);
    std::fputc('\n', sink);
    // Flushed per record, so the lines written so far survive a crash of the program.
    std::fflush(sink);
}

} // namespace

bool open(const std::string& path) {
    close();
    // Mode "w" empties an existing file, so a trace starts afresh.
    sink = std::fopen(path.c_str(), "w");
    return sink != nullptr;
}

void close() {
    if (sink != nullptr) {
        std::fclose(sink);
        sink = nullptr;
    }
}

bool enabled() {
    return sink != nullptr;
}

void setFrame(long frame) {
    currentFrame = frame;
}
long frame() {
    return currentFrame;
}

void text(const std::string& text, int x, int y, bool visible) {
    write({{"text", text}, {"x", x}, {"y", y}, {"visible", visible}});
}

void quad(const std::string& image, const int rect[4], const int source[4], bool visible) {
    write({{"quad", image},
           {"x", rect[0]},
           {"y", rect[1]},
           {"w", rect[2]},
           {"h", rect[3]},
           {"source", {source[0], source[1], source[2], source[3]}},
           {"visible", visible}});
}

void state(bool pushed, const std::string& className) {
    write({{pushed ? "push" : "pop", className}});
}

void command(const std::string& line) {
    write({{"command", line}});
}

} // namespace standin::trace
