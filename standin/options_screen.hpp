// The options screen: the game's options in a scrolling box, saved at each change. Brindle reaches
// the box at byte 416 and one of the game's buttons (Credits) at byte 2488.
#pragma once

#include <cstddef>
#include <cstdint>

#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/slider.hpp"
#include "standin/gui/text.hpp"
#include "standin/gui/text_input.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/states.hpp"

class OptionsScreen : public State {
  public:
    explicit OptionsScreen(GLFWwindow* window);
    ~OptionsScreen();
    OptionsScreen(const OptionsScreen&) = delete;
    OptionsScreen& operator=(const OptionsScreen&) = delete;

    void init(StateManager& m) override;
    void render(StateManager& m) override;
    void mouseInput(StateManager& m, double x, double y) override;
    void scrollInput(StateManager& m, double dx, double dy) override;
    void mouseButtonInput(StateManager& m, int button, int action, int mods) override;
    void keyInput(StateManager& m, int key, int scancode, int action, int mods) override;
    void windowResize(StateManager& m, int width, int height) override;
    void eventSlot11(StateManager& m, unsigned int codepoint) override;

    // The box's height for a window height: all that lies between the heading and the bottom margin.
    static int boxHeight(int windowHeight);

    StateManager* manager = nullptr;
    gui::Interface root;
    QuadMesh quad;
    FontRenderer font;
    gui::Text title;
    gui::Text hint;
    std::byte reserved1[40] = {}; // members of the game's that the stand-in does not model
    gui::ContentBox box;
    gui::Text videoHeading;
    gui::CheckBox fullscreen;
    gui::CheckBox vsync;
    gui::Text audioHeading;
    gui::Slider volume;
    gui::Slider music;
    gui::Text playerHeading;
    gui::TextInput playerName;
    gui::Button back;
    gui::Text creditsText;
    std::byte reserved2[984] = {};
    gui::Button credits;
};

#include "standin/offset_checks.hpp"
static_assert(offsetof(OptionsScreen, box) == 416);
static_assert(offsetof(OptionsScreen, credits) == 2488);
#include "standin/offset_checks.hpp"

// 0xC84C0: builds the screen, its content box afresh, from the options in force.
void optionsScreenInit(OptionsScreen* self, StateManager& m);
