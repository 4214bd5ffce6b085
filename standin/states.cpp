#include "standin/states.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "standin/trace.hpp"

void State::init(StateManager&) {}
void State::close(StateManager&) {}
void State::update(StateManager&) {}
void State::render(StateManager&) {}
void State::eventSlot4(StateManager&) {}
void State::resume(StateManager&) {}
void State::mouseInput(StateManager&, double, double) {}
void State::scrollInput(StateManager&, double, double) {}
void State::mouseButtonInput(StateManager&, int, int, int) {}
void State::keyInput(StateManager&, int, int, int, int) {}
void State::windowResize(StateManager&, int, int) {}
void State::eventSlot11(StateManager&, unsigned int) {}
void State::eventSlot12(StateManager&) {}

StateManager& stateManager() {
    static StateManager manager;
    return manager;
}

void pushState(StateManager* self, State* state) {
    self->states.push_back(state);
    standin::trace::state(true, standin::className(*state));
    state->init(*self);
}

void popState(StateManager& m) {
    if (m.states.empty()) {
        return;
    }
    State* top = m.states.back();
    top->close(m);
    m.states.pop_back();
    standin::trace::state(false, standin::className(*top));
    if (!m.states.empty()) {
        m.states.back()->resume(m);
    }
}

namespace standin {

std::string className(const State& state) {
    const char* mangled = typeid(state).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace standin
