#include "tests/game/standin_stack.hpp"

#include "standin/states.hpp"

namespace standinStack {
namespace {

class Screen : public State {
  public:
    void init(StateManager&) override { events().push_back("title init"); }
    void close(StateManager&) override { events().push_back("title close"); }
    void resume(StateManager&) override { events().push_back("title resume"); }
};

struct ManagerWithTitle {
    // Has to stay the first member: deleteManager and title cast the manager's address back to the
    // whole struct.
    StateManager manager;
    Screen title;
};

} // namespace

std::vector<std::string>& events() {
    static std::vector<std::string> all;
    return all;
}

void* newManagerWithTitle() {
    auto* made = new ManagerWithTitle();
    pushState(&made->manager, &made->title);
    return &made->manager;
}

void deleteManager(void* manager) {
    delete reinterpret_cast<ManagerWithTitle*>(manager);
}

const void* title(void* manager) {
    return &reinterpret_cast<ManagerWithTitle*>(manager)->title;
}

} // namespace standinStack
