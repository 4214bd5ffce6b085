#include "standin/game_loop.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include <GLFW/glfw3.h>

#include "standin/events.hpp"
#include "standin/game_routines.hpp"
#include "standin/graphics.hpp"
#include "standin/host.hpp"
#include "standin/options_screen.hpp"
#include "standin/render/screenshot.hpp"
#include "standin/settings.hpp"
#include "standin/states.hpp"
#include "standin/title_screen.hpp"
#include "standin/trace.hpp"

namespace standin {
namespace {

// Scripted input reaches the game as real input would, at once and in order: the pointer itself
// is moved, so that glfwGetCursorPos agrees with each event when it is handled. The motion event
// of a warp is fetched and dropped by GLFW (it knows its own warp) before the scripted event goes
// out, so every move is delivered exactly once.
class WindowScriptHost final : public ScriptHost {
  public:
    WindowScriptHost(StateManager& m, EventQueue& queue) : m_(m), window_(m.window), queue_(queue) {}

    void moveCursor(double x, double y) override {
        glfwSetCursorPos(window_, x, y);
        host::syncPointer(window_);
        glfwPollEvents();
        deliver({.kind = InputEvent::Kind::cursor, .x = x, .y = y});
    }
    void mouseButton(int action) override {
        deliver({.kind = InputEvent::Kind::mouseButton, .code = GLFW_MOUSE_BUTTON_LEFT, .action = action});
    }
    void scroll(double dx, double dy) override {
        deliver({.kind = InputEvent::Kind::scroll, .x = dx, .y = dy});
    }
    void key(int key, int action, int mods) override {
        deliver({.kind = InputEvent::Kind::key,
                 .code = key,
                 .scancode = glfwGetKeyScancode(key),
                 .action = action,
                 .mods = mods});
        if (action != GLFW_RELEASE) {
            if (const unsigned int c = typedCharacter(key, mods); c != 0) {
                deliver({.kind = InputEvent::Kind::character, .codepoint = c});
            }
        }
    }
    // The window system reports the new size through the window's own callback.
    void resize(int width, int height) override { glfwSetWindowSize(window_, width, height); }
    void requestClose() override { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
    void screenshot(const std::string& file) override { screenshots.push_back(file); }
    void quit() override { quitRequested = true; }

    std::vector<std::string> screenshots;
    bool quitRequested = false;

  private:
    // The character a key of a US layout types, 0 for none.
    static unsigned int typedCharacter(int key, int mods) {
        const bool shift = (mods & GLFW_MOD_SHIFT) != 0;
        if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
            return static_cast<unsigned int>(shift ? key : key - GLFW_KEY_A + 'a');
        }
        if ((key >= GLFW_KEY_0 && key <= GLFW_KEY_9 && !shift) || key == GLFW_KEY_SPACE) {
            return static_cast<unsigned int>(key);
        }
        return 0;
    }

    // After whatever real input came first.
    void deliver(const InputEvent& event) {
        queue_.push(event);
        queue_.deliver(m_);
    }

    StateManager& m_;
    GLFWwindow* window_;
    EventQueue& queue_;
};

void takeScreenshots(GLFWwindow* window, std::vector<std::string>& files) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    for (const std::string& file : files) {
        if (!writeScreenshot(file, width, height)) {
            std::fprintf(stderr, "karstwell: cannot write the screenshot %s\n", file.c_str());
        }
    }
    files.clear();
}

// At the end of the game every state still on the stack is closed, the top first.
void closeAll(StateManager& m) {
    while (State* top = m.top()) {
        top->close(m);
        m.states.pop_back();
        traceStack(m);
    }
}

} // namespace

void executeCommands(GameImage& image) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(image.commandMutex());
        lines.swap(image.commandQueue());
    }
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
        trace::command(line);
    }
    if (!lines.empty()) {
        std::fflush(stdout);
    }
}

int runGame(const Options& options, GameImage& image, std::optional<std::vector<ScriptCommand>> script) {
    StateManager& m = stateManager();
    if (imageRoutine<&initGL>(offsets::initGL)(options.width, options.height) != 0 || m.window == nullptr) {
        return 1;
    }
    GLFWwindow* window = m.window;
    EventQueue events;
    listen(window, &events);
    WindowScriptHost host(m, events);
    std::optional<ScriptPlayer> player;
    if (script) {
        player.emplace(std::move(*script));
    }

    {
        auto optionsScreen = std::make_unique<OptionsScreen>(window);
        auto titleScreen = std::make_unique<TitleScreen>(window, *optionsScreen);
        imageRoutine<&pushState>(offsets::pushState)(&m, titleScreen.get());

        for (long frame = 0;; ++frame) {
            trace::setFrame(frame);
            glfwPollEvents();
            events.deliver(m);
            if (player) {
                player->startFrame(host);
            }
            executeCommands(image);
            if (State* top = m.top()) {
                top->update(m);
            }
            traceStack(m);
            if (glfwWindowShouldClose(window) || m.top() == nullptr) {
                break;
            }
            m.top()->render(m);
            takeScreenshots(window, host.screenshots);
            glfwSwapBuffers(window);
            if (host.quitRequested) {
                break;
            }
        }
        imageRoutine<&saveSettings>(offsets::saveSettings)();
        closeAll(m);
        image.releaseData(); // the textures go while their context is alive
    }
    listen(window, nullptr);
    glfwDestroyWindow(window);
    m.window = nullptr;
    // GLFW stays initialised until the process ends: Brindle's process-wide widget roots release
    // their cursors after main returns, and the display connection must still be there for them.
    return 0;
}

} // namespace standin
