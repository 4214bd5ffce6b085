// The game's states and its state manager: a stack of screens whose top gets the frame updates, the
// drawing and the input. Brindle's own states derive its mirror of State and are pushed like ours.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GLFWwindow;
struct StateManager;

// Thirteen slots in this order and no virtual destructor: Brindle calls them by position.
class State {
  public:
    virtual void init(StateManager& m);                                                  // 0
    virtual void close(StateManager& m);                                                 // 1
    virtual void update(StateManager& m);                                                // 2
    virtual void render(StateManager& m);                                                // 3
    virtual void eventSlot4(StateManager& m);                                            // 4, unused
    virtual void resume(StateManager& m);                                                // 5
    virtual void mouseInput(StateManager& m, double x, double y);                        // 6
    virtual void scrollInput(StateManager& m, double dx, double dy);                     // 7
    virtual void mouseButtonInput(StateManager& m, int button, int action, int mods);    // 8
    virtual void keyInput(StateManager& m, int key, int scancode, int action, int mods); // 9
    virtual void windowResize(StateManager& m, int width, int height);                   // 10
    // Character input: a Unicode code point typed while the state is on top.
    virtual void eventSlot11(StateManager& m, unsigned int codepoint); // 11
    virtual void eventSlot12(StateManager& m);                         // 12, unused

  protected:
    State() = default;
    State(const State&) = default;
    State& operator=(const State&) = default;
    ~State() = default;
};
static_assert(sizeof(State) == 8);

struct StateManager {
    std::vector<State*> states; // the top is the last entry; the states are not owned
    GLFWwindow* window = nullptr;

    State* top() const { return states.empty() ? nullptr : states.back(); }
};
static_assert(offsetof(StateManager, states) == 0);
static_assert(offsetof(StateManager, window) == 24);

// The game's one manager.
StateManager& stateManager();

// 0xD41E0: puts the state on top and runs its init with the manager.
void pushState(StateManager* self, State* state);
// The game's own pop: close the top, remove it, resume the new top. Nothing on an empty stack.
void popState(StateManager& m);

namespace standin {
// The state's dynamic class name, demangled ("TitleScreen", "StateModMenu").
std::string className(const State& state);
// Traces every change of the stack since the last call (pops first, top down, then pushes), also
// those made by others: Brindle pops its mod menu with code of its own.
void traceStack(const StateManager& m);
} // namespace standin
