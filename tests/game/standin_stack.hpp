// The stand-in game's state stack, reached without its headers: the stand-in and Brindle each
// declare a StateManager of their own, as the game and Brindle do.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standinStack {

// What the states of a test were told, in order: "title init", "menu close", ...
std::vector<std::string>& events();

// A manager of the stand-in's, with a game screen named "title" already pushed by the game's
// routine; it is to be used as Brindle's StateManager.
void* newManagerWithTitle();
void deleteManager(void* manager);
// The stand-in's own title screen state on that manager.
const void* title(void* manager);

} // namespace standinStack
