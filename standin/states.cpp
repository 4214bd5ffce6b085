/*
 * Keeps the screens as a stack of borrowed pointers: a push appends a state and starts it, a pop
 * closes the top one, removes it and resumes the one below. Both then report to traceStack, which
 * compares the stack with its own copy from the last call and writes only the difference.
 */
#include "standin/states.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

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
    // Traced before init runs, so a state pushed from inside init appears after this one.
    standin::traceStack(*self);
    state->init(*self);
}

void popState(StateManager& m) {
    if (m.states.empty()) {
        return;
    }
    m.states.back()->close(m);
    m.states.pop_back();
    standin::traceStack(m);
    if (!m.states.empty()) {
        m.states.back()->resume(m);
    }
}

namespace standin {
namespace {

// The stack of each manager as the trace last told it.
std::unordered_map<const StateManager*, std::vector<State*>>& tracedStacks() {
    static std::unordered_map<const StateManager*, std::vector<State*>> stacks;
    return stacks;
}

} // namespace

void traceStack(const StateManager& m) {
    std::vector<State*>& traced = tracedStacks()[&m];
    // Entries before the first difference are still in place. With A, B, C traced and A, D on the
    // stack, common is 1: C and B are traced as pops, then D as a push.
    const auto [kept, unused] = std::mismatch(traced.begin(), traced.end(), m.states.begin(), m.states.end());
    const auto common = static_cast<std::size_t>(kept - traced.begin());
    while (traced.size() > common) {
        // Reads the type of a state that has already left the stack, so the object must still
        // exist at this call.
        trace::state(false, className(*traced.back()));
        traced.pop_back();
    }
    for (std::size_t i = common; i < m.states.size(); ++i) {
        trace::state(true, className(*m.states[i]));
        traced.push_back(m.states[i]);
    }
}

std::string className(const State& state) {
    const char* mangled = typeid(state).name();
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace standin
