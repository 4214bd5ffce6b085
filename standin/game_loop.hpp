// The game with a window: graphics start-up, the title screen, then one frame after another until
// the window is asked to close, the states are gone or the script has ended.
#pragma once

#include <optional>
#include <vector>

#include "standin/command_line.hpp"
#include "standin/image.hpp"
#include "standin/script.hpp"

namespace standin {

// Runs the game; the process's exit status.
int runGame(const Options& options, GameImage& image, std::optional<std::vector<ScriptCommand>> script);

// Executes the command lines queued for the game (Brindle's console adds them): each is echoed on
// standard output and traced. Takes the queue's mutex only to empty it.
void executeCommands(GameImage& image);

} // namespace standin
