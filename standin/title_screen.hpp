// The title screen: the game's name and the buttons Play, Options and Quit. Brindle reaches its
// widget root at byte 464.
#pragma once

#include <cstddef>
#include <cstdint>

#include "standin/gui/button.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/text.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/states.hpp"

class TitleScreen : public State {
  public:
    TitleScreen(GLFWwindow* window, State& optionsScreen);
    ~TitleScreen();
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    void init(StateManager& m) override;
    void render(StateManager& m) override;
    void mouseInput(StateManager& m, double x, double y) override;
    void scrollInput(StateManager& m, double dx, double dy) override;
    void mouseButtonInput(StateManager& m, int button, int action, int mods) override;
    void keyInput(StateManager& m, int key, int scancode, int action, int mods) override;

    StateManager* manager = nullptr;
    State* optionsScreen = nullptr;
    QuadMesh quad;
    FontRenderer font;
    gui::Text title;
    gui::Text status; // what Play answers
    gui::Button play;
    gui::Button options;
    std::uint64_t reserved = 0; // a member of the game's that the stand-in does not model
    gui::Interface root;
    gui::Button quit;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(TitleScreen, root) == 464);
#include "standin/offset_checks.hpp"

// 0xE13D0: builds the screen into its root.
void titleScreenInit(TitleScreen* self, StateManager& m);
// 0x81B40: the title screen's key handler; hands the key to the screen's root.
void stateKeyInput(State* self, StateManager& m, int key, int scancode, int action, int mods);
