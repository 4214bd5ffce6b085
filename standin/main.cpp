// Karstwell's stand-in: maps the game image, lets Brindle in the way an injector would, then runs
// the game (or, headless, only its settings load).
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "standin/command_line.hpp"
#include "standin/game_loop.hpp"
#include "standin/game_routines.hpp"
#include "standin/host.hpp"
#include "standin/image.hpp"
#include "standin/render/texture.hpp"
#include "standin/script.hpp"
#include "standin/settings.hpp"
#include "standin/trace.hpp"

namespace {

// The image lives as long as the process, as the game's module would: Brindle's static objects
// still call into it after main returns.
standin::GameImage* image = nullptr;

void loadBrindle(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::string error;
    if (!standin::host::loadBrindle(path, error)) {
        std::fprintf(stderr, "karstwell: Brindle not loaded (%s); the game runs without it\n", error.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        standin::parseOptions(std::vector<std::string>(argv + 1, argv + argc), BRINDLE_CORE_PATH, error);
    if (!options) {
        std::fprintf(stderr, "karstwell: %s\n%s", error.c_str(), standin::usage);
        return 2;
    }
    std::optional<std::vector<standin::ScriptCommand>> script;
    if (!options->scriptPath.empty()) {
        std::ifstream in(options->scriptPath);
        if (!in) {
            std::fprintf(stderr, "karstwell: cannot read the script %s\n", options->scriptPath.c_str());
            return 2;
        }
        script = standin::parseScript(in, error);
        if (!script) {
            std::fprintf(stderr, "karstwell: %s: %s\n", options->scriptPath.c_str(), error.c_str());
            return 2;
        }
    }
    // The trace, the screenshots and Brindle are named from where the game was started. The arguments
    // and the system's narrow calls share one encoding, which the C++ library's own conversions miss.
    const auto absolute = [](const std::string& path) {
        return standin::host::narrowPath(std::filesystem::absolute(standin::host::pathFromNarrow(path)));
    };
    const std::string brindlePath =
        options->brindlePath.empty() ? std::string() : absolute(options->brindlePath);
    if (!options->tracePath.empty() && !standin::trace::open(options->tracePath)) {
        std::fprintf(stderr, "karstwell: cannot write the trace %s\n", options->tracePath.c_str());
        return 2;
    }
    if (script) {
        for (standin::ScriptCommand& command : *script) {
            if (!command.file.empty()) {
                command.file = absolute(command.file);
            }
        }
    }
    if (!options->gameDir.empty()) {
        std::error_code entered;
        std::filesystem::current_path(standin::host::pathFromNarrow(options->gameDir), entered);
        if (entered) {
            std::fprintf(stderr, "karstwell: cannot enter the game folder %s\n", options->gameDir.c_str());
            return 2;
        }
    }

    std::vector<GameRoutine> routines(guiRoutines().begin(), guiRoutines().end());
    routines.insert(routines.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
    try {
        image = new standin::GameImage(routines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "karstwell: %s\n", e.what());
        return 1;
    }
    setTextureMap(&image->textureMap());
    hostImageBase = image->base();

    loadBrindle(brindlePath);
    standin::imageRoutine<&loadSettings>(standin::offsets::loadSettings)();

    int status = 0;
    if (options->headless) {
        // What the load found, for tools that run the game without a window.
        std::printf("settings loaded: %s\n", standin::mergeSettings({}, standin::settings()).dump().c_str());
    } else {
        status = standin::runGame(*options, *image, std::move(script));
    }
    image->releaseData();
    standin::trace::close();
    return status;
}
