// A trivial mod: it only says which id it was given.
#include "core/api/brindle.hpp"

#include <cstdio>

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("setModID %s\n", id.c_str());
}
