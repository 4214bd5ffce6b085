// The mod menu: a full-screen game state listing every mod found, with a details panel for the
// chosen one. There is one, modMenu; the title screen's button and the 'I' key push it.
#pragma once

#include <glm/mat4x4.hpp>

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/gui/text.hpp"
#include "game/kwl/state.hpp"
#include "game/render/font_renderer.hpp"
#include "game/render/quad_mesh.hpp"

namespace brindle {

class ModElement;

class StateModMenu final : public kwl::State {
  public:
    StateModMenu();
    StateModMenu(const StateModMenu&) = delete;
    StateModMenu& operator=(const StateModMenu&) = delete;
    ~StateModMenu();

    void init(StateManager& sm) override;                                                  // 0
    void close(StateManager& sm) override;                                                 // 1
    void update(StateManager& sm) override;                                                // 2
    void render(StateManager& sm) override;                                                // 3
    void eventSlot4(StateManager& sm) override;                                            // 4
    void resume(StateManager& sm) override;                                                // 5
    void mouseInput(StateManager& sm, double x, double y) override;                        // 6
    void scrollInput(StateManager& sm, double dx, double dy) override;                     // 7
    void mouseButtonInput(StateManager& sm, int button, int action, int mods) override;    // 8
    void keyInput(StateManager& sm, int key, int scancode, int action, int mods) override; // 9
    void windowResize(StateManager& sm, int width, int height) override;                   // 10
    void eventSlot11(StateManager& sm) override;                                           // 11
    void eventSlot12(StateManager& sm) override;                                           // 12

    // Uploads ortho(size) shifted by offset to the three shaders as "P".
    void updateProjection(const int size[2], const int offset[2]);
    // Sizes the boxes and rows for a window of width x height and lays out the details panel.
    void updateLayout(int width, int height);

    kwl::QuadMesh quad; // the background; also every element's quad mesh
    kwl::Shader* quadShader = nullptr;
    kwl::Shader* tex2DShader = nullptr;
    kwl::Shader* textShader = nullptr;
    kwl::FontRenderer font;
    glm::mat4 projection{0.0f};
    bool viewportDirty = true; // reset the full-window viewport at the end of the next render
    kwl::gui::Interface ui{nullptr};
    kwl::gui::Text titleText;
    kwl::gui::Button backButton;
    kwl::gui::Image backIcon; // its quad goes when the next opening replaces it
    kwl::gui::Text loadedText;
    kwl::gui::ContentBox modList;    // the rows, ModElement each
    kwl::gui::ContentBox modDetails; // the details panel's eleven elements once a row was clicked
    bool initialised = false;
    kwl::gui::Text restartText; // shown while its alpha is exactly 1
    ModElement* selectedRow = nullptr;
    bool relayoutRequested = false;
};

// The one mod menu, built by static initialisation and destroyed at process exit. Its constructor
// calls the game (the font's default constructor), so the game's image must exist by then: gameBase
// is captured before every static object of Brindle.
extern StateModMenu modMenu;

// The ui's viewport function: the rectangle (x, y, w, h from the top left of the window user) and
// the drawing offset become GL's viewport and modMenu's projection.
void viewportCallback(void* user, const int rect[4], const int offset[2]);
// The back button's callback; user is the StateManager.
void popStateCallback(void* user);

// A row's check box was toggled; user is the row's ModInfo. Edits menuSelection and rewrites
// "./mods/selected.json".
void onModToggled(void* user, bool checked);
// A row was clicked; user is the row. Shows its mod in the details panel.
void onModElementClick(void* user);

} // namespace brindle
