/*
 * Reports, on receiving its id, whether util.dll is loaded.
 */
#include <cstdio>

#include "core/api/brindle.hpp"

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("[%s] util.dll %s\n", id.c_str(), isDLLLoaded("util.dll") ? "is loaded" : "is missing");
}
