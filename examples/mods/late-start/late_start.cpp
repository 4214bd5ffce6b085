/*
 * Reports, on receiving its id, whether the greeter mod is already loaded.
 */
#include <cstdio>

#include "core/api/brindle.hpp"

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("[%s] greeter loaded before me: %s\n", id.c_str(),
                isModLoaded("example.greeter") ? "yes" : "no");
}
