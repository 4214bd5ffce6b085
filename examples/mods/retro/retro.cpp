/*
 * Prints the game version it runs on when given its id.
 */
#include <cstdio>

#include "core/api/brindle.hpp"

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("[%s] running on game version %s\n", id.c_str(), getGameVersion().c_str());
}
