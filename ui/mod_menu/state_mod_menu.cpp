#include "ui/mod_menu/state_mod_menu.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "game/routines.hpp"
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/mod_element.hpp"

namespace brindle {

// Built with Brindle's other static objects, after gameBase (its font is the game's); gone at exit.
StateModMenu modMenu;

namespace {

constexpr int escapeKey = GLFW_KEY_ESCAPE;
constexpr int pressAction = GLFW_PRESS;
constexpr float restartShownAlpha = 1.0f;
constexpr int restartShownY = -6;
constexpr int restartHiddenY = 10000; // off screen

// The rows are ModElements the menu made; the box only lists them.
void destroyRows(kwl::gui::ContentBox& list) {
    std::vector<kwl::gui::Element*> rows = list.elements;
    list.clear();
    for (kwl::gui::Element* row : rows) {
        delete static_cast<ModElement*>(row);
    }
}

} // namespace

// Every member keeps its default; font is built by the game's default constructor.
StateModMenu::StateModMenu() = default;

StateModMenu::~StateModMenu() {
    // Whatever a last close left listed; the boxes themselves destroy nothing.
    for (kwl::gui::Element* row : modList.elements) {
        delete static_cast<ModElement*>(row);
    }
    modList.elements.clear();
    destroyPanelElements(modDetails.elements);
    modDetails.elements.clear();
}

void StateModMenu::close(StateManager&) {
    ui.clear();
    destroyRows(modList);
    std::vector<kwl::gui::Element*> panel = modDetails.elements;
    modDetails.clear();
    destroyPanelElements(panel);
    selectedRow = nullptr;
}

void StateModMenu::update(StateManager& sm) {
    if (glfwWindowShouldClose(sm.window)) {
        sm.popState();
    }
}

void StateModMenu::render(StateManager& sm) {
    glDisable(GL_DEPTH_TEST);
    int w = 0;
    int h = 0;
    glfwGetWindowSize(sm.window, &w, &h);
    if (relayoutRequested) {
        relayoutRequested = false;
        updateLayout(w, h);
    }
    restartText.offsetY = restartText.color[3] == restartShownAlpha ? restartShownY : restartHiddenY;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_FALSE);

    quad.setColor(0.05f, 0.05f, 0.1f, 0.9f);
    quad.setPos(0, 0, w, h);
    quad.render();

    // An element may change the list while it draws; the count is read again each time.
    for (std::size_t i = 0; i < ui.elements.size(); ++i) {
        ui.elements[i]->render(&ui);
        if (ui.viewportChanged) {
            int w2 = 0;
            int h2 = 0;
            ui.getSize(&w2, &h2);
            if (w2 > 0 && h2 > 0) {
                const int rect[4] = {0, 0, w2, h2};
                const int offset[2] = {0, 0};
                ui.setViewport(rect, offset);
            }
            ui.viewportChanged = false;
        }
    }

    // After the elements: the frame after a resize or resume still draws with the old projection.
    if (viewportDirty) {
        viewportDirty = false;
        glViewport(0, 0, w, h);
        const int size[2] = {w, h};
        const int origin[2] = {0, 0};
        updateProjection(size, origin);
    }
    glEnable(GL_DEPTH_TEST);
}

void StateModMenu::eventSlot4(StateManager&) {}

void StateModMenu::resume(StateManager&) {
    viewportDirty = true;
}

void StateModMenu::mouseInput(StateManager&, double x, double y) {
    if (!ui.elements.empty()) {
        ui.mouseInput(x, y);
    }
}

void StateModMenu::scrollInput(StateManager&, double dx, double dy) {
    ui.scrollInput(dx, dy);
}

void StateModMenu::mouseButtonInput(StateManager&, int button, int action, int mods) {
    if (!ui.elements.empty()) {
        ui.mouseButtonInput(button, action, mods);
    }
}

void StateModMenu::keyInput(StateManager& sm, int key, int scancode, int action, int mods) {
    if (key == escapeKey && action == pressAction) {
        sm.popState();
        return;
    }
    ui.keyInput(key, scancode, action, mods);
}

void StateModMenu::windowResize(StateManager&, int width, int height) {
    viewportDirty = true;
    updateLayout(width, height);
}

void StateModMenu::eventSlot11(StateManager&) {}
void StateModMenu::eventSlot12(StateManager&) {}

void popStateCallback(void* user) {
    static_cast<StateManager*>(user)->popState();
}

} // namespace brindle
