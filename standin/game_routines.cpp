/*
 * Lists routines of the game by their offset in its image, each with the address of the function
 * behind it and a printable name, and hands the list out as one span.
 */
#include "standin/game_routines.hpp"

#include "standin/graphics.hpp"
#include "standin/options_screen.hpp"
#include "standin/settings.hpp"
#include "standin/states.hpp"
#include "standin/title_screen.hpp"

namespace standin {

std::span<const GameRoutine> gameRoutines() {
    // Static because the returned span only points at these rows. The cast to void* drops each
    // signature, so the compiler no longer checks it.
    static const GameRoutine routines[] = {
        {offsets::pushState, reinterpret_cast<void*>(&pushState), "StateManager::pushState"},
        {offsets::initGL, reinterpret_cast<void*>(&initGL), "initGL"},
        {offsets::titleScreenInit, reinterpret_cast<void*>(&titleScreenInit), "TitleScreen::init"},
        {offsets::optionsScreenInit, reinterpret_cast<void*>(&optionsScreenInit), "OptionsScreen::init"},
        {offsets::loadSettings, reinterpret_cast<void*>(&loadSettings), "loadSettings"},
        {offsets::saveSettings, reinterpret_cast<void*>(&saveSettings), "saveSettings"},
        {offsets::keyInput, reinterpret_cast<void*>(&stateKeyInput), "State::keyInput"},
    };
    return routines;
}

} // namespace standin
