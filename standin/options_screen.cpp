/*
 * Runs a screen of option widgets inside a scrolling box. Starting it goes through the image
 * routine to optionsScreenInit, which rebuilds the widgets from the current settings; mouse,
 * scroll and key events then pass to the root interface. Widget callbacks write the new value into
 * the shared settings and save at once, so there is no separate apply step. The root and the box
 * are handed pointers to widgets that are members of the screen.
 */
#include "standin/options_screen.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <GLFW/glfw3.h>

#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "standin/screen_drawing.hpp"
#include "standin/settings.hpp"

namespace {

// Bottom of the last widget in the box, plus a margin.
constexpr int contentHeight = 500;

void save() {
    standin::imageRoutine<&saveSettings>(standin::offsets::saveSettings)();
}

void onFullscreen(void*, bool checked) {
    standin::settings().fullscreen = checked;
    save();
}

void onVSync(void*, bool checked) {
    standin::settings().vsync = checked;
    save();
}

void onVolume(void*, float value) {
    // Rounds to the nearest whole number: 49.6 becomes 50, where the cast alone would give 49.
    standin::settings().volume = static_cast<int>(std::lround(value));
    save();
}

void onMusic(void*, float value) {
    standin::settings().music = static_cast<int>(std::lround(value));
    save();
}

void onPlayerName(void*, const std::string& value) {
    standin::settings().playerName = value;
    save();
}

// The text element is already in the box, still empty, so setting its text is enough. The cast
// holds because button() stores the screen as the user pointer.
void onCredits(void* user) {
    static_cast<OptionsScreen*>(user)->creditsText.setText("Karstwell stand-in: a small game for Brindle.");
}

// The callback is given no StateManager, so it uses the one optionsScreenInit stored in the
// screen.
void onBack(void* user) {
    popState(*static_cast<OptionsScreen*>(user)->manager);
}

void heading(gui::Text& text, const char* label, int y) {
    text = gui::Text();
    text.setText(label);
    text.alignX = gui::alignCentre;
    text.offsetY = y;
    text.size = 2;
    text.styleFlag1 = true;
}

void checkBox(gui::CheckBox& box, const char* label, int y, bool checked, void (*callback)(void*, bool)) {
    box = gui::CheckBox();
    box.text = label;
    box.alignX = gui::alignCentre;
    box.offsetY = y;
    box.checked = checked;
    box.callback = callback;
}

void slider(gui::Slider& s, const char* label, int y, int percent, void (*callback)(void*, float)) {
    s = gui::Slider();
    s.text = label;
    s.alignX = gui::alignCentre;
    s.offsetY = y;
    s.width = 300;
    s.minValue = 0;
    s.maxValue = 100;
    // A setting outside the range is clamped only for the slider: 150 shows as 100, and the
    // setting itself stays 150 until the callback runs.
    s.value = static_cast<float>(std::clamp(percent, 0, 100));
    s.callback = callback;
}

void button(gui::Button& b, OptionsScreen* screen, const char* label, int y, void (*callback)(void*)) {
    b = gui::Button();
    b.text = label;
    b.alignX = gui::alignCentre;
    b.offsetY = y;
    b.width = 200;
    b.height = 36;
    // onCredits and onBack cast this pointer back to OptionsScreen, so it must be the screen
    // itself.
    b.user = screen;
    b.callback = callback;
}

} // namespace

OptionsScreen::OptionsScreen(GLFWwindow* window) : root(window) {
    standin::makeRenderers(quad, font);
}

// Deletes GL objects if the mesh has them, so the GL context must still be current.
OptionsScreen::~OptionsScreen() {
    quadMeshRelease(&quad);
}

// Leaves 140 of the window's height outside the box, within limits: 400 gives 260, 600 gives the
// maximum of 320 and 200 the minimum of 100.
int OptionsScreen::boxHeight(int windowHeight) {
    return std::clamp(windowHeight - 140, 100, 320);
}

void OptionsScreen::init(StateManager& m) {
    standin::imageRoutine<&optionsScreenInit>(standin::offsets::optionsScreenInit)(this, m);
}

void OptionsScreen::render(StateManager&) {
    static constexpr float background[4] = {0.12f, 0.10f, 0.16f, 1.0f};
    standin::drawScreen(root, quad, background);
}

void OptionsScreen::mouseInput(StateManager&, double x, double y) {
    root.mouseInput(x, y);
}
void OptionsScreen::scrollInput(StateManager&, double dx, double dy) {
    root.scrollInput(dx, dy);
}
void OptionsScreen::mouseButtonInput(StateManager&, int button, int action, int mods) {
    root.mouseButtonInput(button, action, mods);
}

void OptionsScreen::keyInput(StateManager& m, int key, int scancode, int action, int mods) {
    // Only the first press leaves the screen, not a repeat or a release, and the root does not see
    // that key.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
        popState(m);
        return;
    }
    root.keyInput(key, scancode, action, mods);
}

void OptionsScreen::windowResize(StateManager&, int, int height) {
    // The range follows the box's height, keeping whatever was added to it.
    const int newHeight = boxHeight(height);
    // Must run before box.height changes, since it needs the old height. A range of 180 at height
    // 320 becomes 180 + 320 - 260 = 240 when the box shrinks to 260.
    box.maxScrollY = std::max(0, box.maxScrollY + box.height - newHeight);
    box.height = newHeight;
    // scrollY runs from -maxScrollY to 0. A taller box shortens the range, so -240 becomes -180
    // when the range falls to 180.
    box.scrollY = std::clamp(box.scrollY, -box.maxScrollY, 0);
}

void OptionsScreen::eventSlot11(StateManager&, unsigned int codepoint) {
    // Goes straight to the box's selected element, not through the root; with none selected the
    // codepoint is dropped.
    if (gui::Element* e = gui::elementList::selected(box.elements, box.selectedElemIndex)) {
        e->inputSlot11(&box, codepoint);
    }
}

void optionsScreenInit(OptionsScreen* self, StateManager& m) {
    const standin::Settings& options = standin::settings();
    self->manager = &m;
    // Emptied first because the same elements are added again below on each init.
    self->root.clear();
    standin::attachRoot(self->root, m.window, self->quad, self->font);

    self->title = gui::Text();
    self->title.setText("Options");
    self->title.alignX = gui::alignCentre;
    self->title.offsetY = 30;
    self->title.size = 4;
    self->title.styleFlag1 = true;
    self->hint = gui::Text();
    self->hint.setText("Escape or Back returns to the title screen");
    self->hint.alignX = gui::alignCentre;
    self->hint.alignY = gui::alignBottom;
    self->hint.offsetY = -20;

    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(m.window, &windowWidth, &windowHeight);
    gui::ContentBox& box = self->box;
    // A fresh box drops the old elements, scroll position and parent, so the parent has to be set
    // again.
    box = gui::ContentBox();
    box.parent = &self->root;
    box.width = 520;
    box.height = OptionsScreen::boxHeight(windowHeight);
    box.alignX = gui::alignCentre;
    box.offsetY = 90;
    box.maxScrollY = std::max(0, contentHeight - box.height);

    heading(self->videoHeading, "Video", 10);
    checkBox(self->fullscreen, "Fullscreen", 45, options.fullscreen, &onFullscreen);
    checkBox(self->vsync, "VSync", 85, options.vsync, &onVSync);
    heading(self->audioHeading, "Audio", 135);
    slider(self->volume, "Volume", 170, options.volume, &onVolume);
    slider(self->music, "Music", 215, options.music, &onMusic);
    heading(self->playerHeading, "Player name", 265);
    self->playerName = gui::TextInput();
    self->playerName.value = options.playerName;
    self->playerName.alignX = gui::alignCentre;
    self->playerName.offsetY = 300;
    self->playerName.width = 300;
    self->playerName.callback = &onPlayerName;
    button(self->credits, self, "Credits", 350, &onCredits);
    button(self->back, self, "Back", 400, &onBack);
    self->creditsText = gui::Text();
    self->creditsText.alignX = gui::alignCentre;
    self->creditsText.offsetY = 455;

    for (gui::Element* e : std::initializer_list<gui::Element*>{
             &self->videoHeading, &self->fullscreen, &self->vsync, &self->audioHeading, &self->volume,
             &self->music, &self->playerHeading, &self->playerName, &self->credits, &self->back,
             &self->creditsText}) {
        box.addElement(e);
    }
    // The box last: the clip it leaves behind is only undone once the root is drawn.
    self->root.addElement(&self->title);
    self->root.addElement(&self->hint);
    self->root.addElement(&box);
}
