/*
 * Turns GLFW's window callbacks into InputEvent records and hands them to the game's states. The
 * callbacks only append to the queue that listen has set; handlers run later, when deliver empties
 * it, so input never reaches a state from inside a GLFW call. The queue must outlive its
 * registration, or be detached first by listen with null.
 */
#include "standin/events.hpp"

#include <GLFW/glfw3.h>

#include "standin/states.hpp"

namespace standin {
namespace {

// GLFW callbacks carry no context of their own; the game has one window and one queue.
EventQueue* listening = nullptr;

void push(const InputEvent& event) {
    if (listening != nullptr) {
        listening->push(event);
    }
}

void onCursor(GLFWwindow*, double x, double y) {
    push({.kind = InputEvent::Kind::cursor, .x = x, .y = y});
}
void onScroll(GLFWwindow*, double dx, double dy) {
    push({.kind = InputEvent::Kind::scroll, .x = dx, .y = dy});
}
void onMouseButton(GLFWwindow*, int button, int action, int mods) {
    push({.kind = InputEvent::Kind::mouseButton, .code = button, .action = action, .mods = mods});
}
void onKey(GLFWwindow*, int key, int scancode, int action, int mods) {
    push({.kind = InputEvent::Kind::key, .code = key, .scancode = scancode, .action = action, .mods = mods});
}
void onCharacter(GLFWwindow*, unsigned int codepoint) {
    push({.kind = InputEvent::Kind::character, .codepoint = codepoint});
}
void onResize(GLFWwindow*, int width, int height) {
    // A resize has no fields of its own: the width travels in code and the height in scancode, and
    // deliver unpacks them the same way.
    push({.kind = InputEvent::Kind::resize, .code = width, .scancode = height});
}

} // namespace

void EventQueue::deliver(StateManager& m) {
    // Events that a handler queues during delivery are handled in this same loop.
    while (!events_.empty()) {
        // Copied, since pop_front destroys the element.
        const InputEvent event = events_.front();
        events_.pop_front();
        // Looked up anew for each event, because the previous handler may have changed the stack.
        // With no state left, the remaining events are dropped.
        State* top = m.top();
        if (top == nullptr) {
            continue;
        }
        switch (event.kind) {
        case InputEvent::Kind::cursor:
            top->mouseInput(m, event.x, event.y);
            break;
        case InputEvent::Kind::scroll:
            top->scrollInput(m, event.x, event.y);
            break;
        case InputEvent::Kind::mouseButton:
            top->mouseButtonInput(m, event.code, event.action, event.mods);
            break;
        case InputEvent::Kind::key:
            top->keyInput(m, event.code, event.scancode, event.action, event.mods);
            break;
        case InputEvent::Kind::character:
            top->eventSlot11(m, event.codepoint);
            break;
        case InputEvent::Kind::resize:
            top->windowResize(m, event.code, event.scancode);
            break;
        }
        traceStack(m);
    }
}

void listen(GLFWwindow* window, EventQueue* queue) {
    // Replaces the previous queue. With null the callbacks stay installed, but push discards what
    // they send.
    listening = queue;
    glfwSetCursorPosCallback(window, &onCursor);
    glfwSetScrollCallback(window, &onScroll);
    glfwSetMouseButtonCallback(window, &onMouseButton);
    glfwSetKeyCallback(window, &onKey);
    glfwSetCharCallback(window, &onCharacter);
    glfwSetWindowSizeCallback(window, &onResize);
}

} // namespace standin
