/*
 * Fills a widget root with two texts and three buttons, draws it and hands it the mouse and key
 * events. Entering the screen and key input go through imageRoutine to titleScreenInit and
 * stateKeyInput instead of calling them directly. The button callbacks are plain functions that
 * get the screen back through their user pointer; Options and Quit also need the manager that
 * titleScreenInit stored.
 */
#include "standin/title_screen.hpp"

#include <initializer_list>

#include <GLFW/glfw3.h>

#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "standin/screen_drawing.hpp"

namespace {

void onPlay(void* user) {
    static_cast<TitleScreen*>(user)->status.setText("There is nothing to play yet.");
}

void onOptions(void* user) {
    auto* screen = static_cast<TitleScreen*>(user);
    // The title screen stays below the options screen on the stack, so popping that one resumes
    // it.
    standin::imageRoutine<&pushState>(standin::offsets::pushState)(screen->manager, screen->optionsScreen);
}

void onQuit(void* user) {
    // Only raises the window's close flag; the window stays open until the code that polls the
    // flag acts on it.
    glfwSetWindowShouldClose(static_cast<TitleScreen*>(user)->manager->window, GLFW_TRUE);
}

void placeButton(gui::Button& button, TitleScreen* screen, const char* label, int y,
                 void (*callback)(void*)) {
    // Starts from a fresh button, so nothing set during an earlier init survives in it.
    button = gui::Button();
    button.text = label;
    button.alignX = gui::alignCentre;
    button.offsetY = y;
    button.width = 240;
    button.height = 40;
    button.user = screen;
    button.callback = callback;
}

} // namespace

// The options screen is kept as a plain pointer and must outlive this one.
TitleScreen::TitleScreen(GLFWwindow* window, State& optionsScreen)
    : optionsScreen(&optionsScreen), root(window) {
    standin::makeRenderers(quad, font);
}

TitleScreen::~TitleScreen() {
    quadMeshRelease(&quad);
}

void TitleScreen::init(StateManager& m) {
    standin::imageRoutine<&titleScreenInit>(standin::offsets::titleScreenInit)(this, m);
}

void TitleScreen::render(StateManager&) {
    static constexpr float background[4] = {0.10f, 0.14f, 0.20f, 1.0f};
    standin::drawScreen(root, quad, background);
}

void TitleScreen::mouseInput(StateManager&, double x, double y) {
    root.mouseInput(x, y);
}
void TitleScreen::scrollInput(StateManager&, double dx, double dy) {
    root.scrollInput(dx, dy);
}
void TitleScreen::mouseButtonInput(StateManager&, int button, int action, int mods) {
    root.mouseButtonInput(button, action, mods);
}

void TitleScreen::keyInput(StateManager& m, int key, int scancode, int action, int mods) {
    standin::imageRoutine<&stateKeyInput>(standin::offsets::keyInput)(this, m, key, scancode, action, mods);
}

void titleScreenInit(TitleScreen* self, StateManager& m) {
    self->manager = &m;
    // Emptied first because the same member widgets are added again below on every init.
    self->root.clear();
    standin::attachRoot(self->root, m.window, self->quad, self->font);

    self->title = gui::Text();
    self->title.setText("KARSTWELL");
    self->title.alignX = gui::alignCentre;
    self->title.offsetY = 120;
    self->title.size = 6;
    self->title.styleFlag1 = true;
    self->status = gui::Text();
    self->status.alignX = gui::alignCentre;
    self->status.offsetY = 210;
    self->status.size = 2;
    // Rows 60 apart with buttons 40 high leave a gap of 20.
    placeButton(self->play, self, "Play", 260, &onPlay);
    placeButton(self->options, self, "Options", 320, &onOptions);
    placeButton(self->quit, self, "Quit", 380, &onQuit);

    for (gui::Element* e : std::initializer_list<gui::Element*>{&self->title, &self->status, &self->play,
                                                                &self->options, &self->quit}) {
        self->root.addElement(e);
    }
}

void stateKeyInput(State* self, StateManager&, int key, int scancode, int action, int mods) {
    static_cast<TitleScreen*>(self)->root.keyInput(key, scancode, action, mods);
}
