// Mirror of the game's state interface, and the part of its state manager that Brindle uses.
#pragma once

#include <cstddef>
#include <vector>

struct GLFWwindow;
struct StateManager;

namespace kwl {

// Thirteen slots in the game's order, no data, no virtual destructor. The game calls every slot with
// the manager that holds the state.
class State {
  public:
    virtual void init(StateManager& manager) = 0;   // 0, pushed: the state builds itself
    virtual void close(StateManager& manager) = 0;  // 1, about to be taken off the stack
    virtual void update(StateManager& manager) = 0; // 2, once per frame while on top
    virtual void render(StateManager& manager) = 0; // 3
    // Slots 4, 11 and 12 get further arguments only the game knows; a state that does nothing in
    // them may leave the rest unread.
    virtual void eventSlot4(StateManager& manager) = 0;                                            // 4
    virtual void resume(StateManager& manager) = 0;                                                // 5
    virtual void mouseInput(StateManager& manager, double x, double y) = 0;                        // 6
    virtual void scrollInput(StateManager& manager, double dx, double dy) = 0;                     // 7
    virtual void mouseButtonInput(StateManager& manager, int button, int action, int mods) = 0;    // 8
    virtual void keyInput(StateManager& manager, int key, int scancode, int action, int mods) = 0; // 9
    virtual void windowResize(StateManager& manager, int width, int height) = 0;                   // 10
    virtual void eventSlot11(StateManager& manager) = 0;                                           // 11
    virtual void eventSlot12(StateManager& manager) = 0;                                           // 12

  protected:
    State() = default;
    State(const State&) = default;
    State& operator=(const State&) = default;
    ~State() = default;
};
static_assert(sizeof(State) == 8);

} // namespace kwl

// The game's state manager, of which Brindle reads the first two fields. Brindle never makes one.
struct StateManager {
    StateManager() = delete;
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // The game's routine: puts the state on top, then runs its init with the manager.
    void pushState(kwl::State* state);

    // Brindle's own pop: close the top, take it off (the state itself is left alone), resume the new
    // top. Nothing on an empty stack. Nothing is done afterwards, so the caller may be the state that
    // was just taken off.
    void popState() {
        if (states.empty()) {
            return;
        }
        states.back()->close(*this);
        states.pop_back();
        if (!states.empty()) {
            states.back()->resume(*this);
        }
    }

    std::vector<kwl::State*> states; // the top is the last entry; the states are not owned
    GLFWwindow* window;
};

static_assert(offsetof(StateManager, states) == 0);
static_assert(offsetof(StateManager, window) == 24);
