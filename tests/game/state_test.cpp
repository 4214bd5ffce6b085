// A Brindle state on the stand-in game's stack: pushed by the game's routine, popped by Brindle's
// own code with close, removal and resume in that order.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/kwl/state.hpp"
#include "tests/game/standin_stack.hpp"

namespace {

using standinStack::events;

// Records init, close and resume in the shared event list; the other callbacks do nothing, so they
// leave no trace in the expected lists.
class Menu : public kwl::State {
  public:
    void init(StateManager& m) override { note("init", m); }
    void close(StateManager& m) override { note("close", m); }
    void update(StateManager&) override {}
    void render(StateManager&) override {}
    void eventSlot4(StateManager&) override {}
    void resume(StateManager& m) override { note("resume", m); }
    void mouseInput(StateManager&, double, double) override {}
    void scrollInput(StateManager&, double, double) override {}
    void mouseButtonInput(StateManager&, int, int, int) override {}
    void keyInput(StateManager&, int, int, int, int) override {}
    void windowResize(StateManager&, int, int) override {}
    void eventSlot11(StateManager&) override {}
    void eventSlot12(StateManager&) override {}

    // Set by note alone, so it holds the manager passed to the latest init, close or resume.
    StateManager* lastManager = nullptr;

  private:
    void note(const char* what, StateManager& m) {
        lastManager = &m;
        events().push_back(std::string("menu ") + what);
    }
};

class StateStack : public ::testing::Test {
  protected:
    // The event list outlives each test, and building the fixture has already pushed the title
    // screen, so what that left is dropped here.
    void SetUp() override { events().clear(); }
    // Runs before the members are destroyed, so a menu still on the stack outlives the manager
    // that points to it.
    void TearDown() override { standinStack::deleteManager(raw); }

    std::vector<const void*> stack() const { return {manager.states.begin(), manager.states.end()}; }

    // Must be declared before manager and title, which are both initialised from it.
    void* raw = standinStack::newManagerWithTitle();
    StateManager& manager = *static_cast<StateManager*>(raw);
    const void* title = standinStack::title(raw);
    Menu menu;
};

TEST_F(StateStack, PushPopAndResumeInOrder) {
    events().clear();
    manager.pushState(&menu);
    EXPECT_EQ(stack(), (std::vector<const void*>{title, &menu}));
    EXPECT_EQ(menu.lastManager, &manager);

    manager.popState();
    EXPECT_EQ(stack(), (std::vector<const void*>{title}));
    EXPECT_EQ(events(), (std::vector<std::string>{"menu init", "menu close", "title resume"}));
}

TEST_F(StateStack, PushedAgainTheStateIsInitialisedAgain) {
    events().clear();
    manager.pushState(&menu);
    manager.popState();
    manager.pushState(&menu);
    EXPECT_EQ(events(), (std::vector<std::string>{"menu init", "menu close", "title resume", "menu init"}));
    EXPECT_EQ(stack(), (std::vector<const void*>{title, &menu}));
}

TEST_F(StateStack, PoppingTheLastStateResumesNoneAndAnEmptyStackStaysSo) {
    events().clear();
    manager.popState();
    EXPECT_TRUE(manager.states.empty());
    EXPECT_EQ(events(), (std::vector<std::string>{"title close"}));
    // A second pop finds the stack empty; the unchanged event list shows that it called no state.
    manager.popState();
    EXPECT_EQ(events(), (std::vector<std::string>{"title close"}));
}

// The pop may be called by the state it takes off: nothing of it is touched afterwards.
TEST_F(StateStack, TheTopStatePopsItself) {
    struct SelfPopping : Menu {
        void keyInput(StateManager& m, int key, int, int action, int) override {
            // The call below passes 256, 1, 1, 0: the second value is ignored and the third is the
            // action, so the condition holds.
            if (key == 256 && action == 1) {
                m.popState();
            }
        }
    };
    // Destroyed at the end of the test body, before TearDown deletes the manager; by then the pop
    // has taken it off the stack.
    auto popping = std::make_unique<SelfPopping>();
    manager.pushState(popping.get());
    // Cleared after the push, so "menu init" is not in the list expected below.
    events().clear();
    kwl::State* top = manager.states.back();
    top->keyInput(manager, 256, 1, 1, 0);
    EXPECT_EQ(stack(), (std::vector<const void*>{title}));
    EXPECT_EQ(events(), (std::vector<std::string>{"menu close", "title resume"}));
}

} // namespace
