// Scripts of input events and frames that drive the game: one command per line, blank lines and '#'
// comments ignored.
//   frames N | move X Y | click X Y | press X Y | release X Y | scroll DX DY
//   key NAME|CODE [press|release|repeat] [shift|ctrl|alt]... | resize W H | close
//   screenshot FILE.png | quit
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct ScriptCommand {
    enum class Kind { frames, move, click, press, release, scroll, key, resize, close, screenshot, quit };
    Kind kind = Kind::frames;
    double x = 0; // move, click, press, release; dx of scroll; width of resize
    double y = 0;
    long count = 0;   // frames
    int key = 0;      // GLFW key code
    int action = 1;   // GLFW_PRESS
    int mods = 0;     // GLFW modifier bits
    std::string file; // screenshot
    int line = 0;
};

// The commands of a script; nullopt with "line N: ..." in `error` at the first bad line.
std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string& error);

// GLFW's code of a key name (letters, digits, ESCAPE, ENTER, SPACE, TAB, BACKSPACE, arrows) or of a
// decimal code; nullopt for anything else.
std::optional<int> keyCode(const std::string& name);

// What the commands do to the game, one call per event.
class ScriptHost {
  public:
    virtual void moveCursor(double x, double y) = 0;
    virtual void mouseButton(int action) = 0; // the left button, at the cursor
    virtual void scroll(double dx, double dy) = 0;
    virtual void key(int key, int action, int mods) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void requestClose() = 0;
    virtual void screenshot(const std::string& file) = 0; // of the frame being drawn
    virtual void quit() = 0;

  protected:
    ~ScriptHost() = default;
};

// Plays the commands frame by frame: at the start of each frame, the commands up to the next
// "frames N" run; the N frames that follow (this one included) run no command. A screenshot is of
// the frame its command ran in and ends that frame's commands, as "frames 1" would. When the
// commands are used up the host is told to quit.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    void startFrame(ScriptHost& host);
    bool finished() const { return next_ >= commands_.size() && wait_ == 0; }

  private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    long wait_ = 0;
};

} // namespace standin
