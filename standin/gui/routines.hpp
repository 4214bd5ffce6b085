// Every game routine of the renderer and the widget library that the image places at a fixed offset.
#pragma once

#include <cstdint>
#include <span>

struct GameRoutine {
    std::uint32_t offset;
    void* address;
    const char* name;
};

std::span<const GameRoutine> guiRoutines();
