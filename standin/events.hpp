// Input events of the game window, queued as they come (from GLFW or from a script) and delivered
// in order to the state on top at the time of each.
#pragma once

#include <deque>

struct GLFWwindow;
struct StateManager;

namespace standin {

struct InputEvent {
    enum class Kind { cursor, scroll, mouseButton, key, character, resize };
    Kind kind = Kind::cursor;
    double x = 0; // cursor position or scroll offsets
    double y = 0;
    int code = 0;     // button or key; width of a resize
    int scancode = 0; // height of a resize
    int action = 0;
    int mods = 0;
    unsigned int codepoint = 0;
};

class EventQueue {
  public:
    void push(const InputEvent& event) { events_.push_back(event); }
    // Every queued event, to whichever state is on top when its turn comes.
    void deliver(StateManager& m);
    bool empty() const { return events_.empty(); }

  private:
    std::deque<InputEvent> events_;
};

// Sends the window's GLFW input callbacks into the queue; null stops them.
void listen(GLFWwindow* window, EventQueue* queue);

} // namespace standin
