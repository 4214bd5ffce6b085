// The stand-in's trace: one JSON object per line for every text line drawn, every textured quad
// placed, every state pushed or popped and every command line executed. Nothing is written unless a trace
// file was opened.
#pragma once

#include <string>

namespace standin::trace {

bool open(const std::string& path);
void close();
bool enabled();

// The frame number stamped on every record from now on.
void setFrame(long frame);
long frame();

// x and y are the line's top left corner in window pixels; visible is false when the clip
// rectangle in force hides the line entirely.
void text(const std::string& text, int x, int y, bool visible);
// A textured quad placed or given a new part of its texture: the image's path in the texture map,
// the quad's window rectangle (x, y, width, height) and the texture pixels it shows.
void quad(const std::string& image, const int rect[4], const int source[4], bool visible);
void state(bool pushed, const std::string& className);
void command(const std::string& line);

} // namespace standin::trace
