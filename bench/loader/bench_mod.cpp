// The tiny mod the loader benchmark copies a thousand times.
#include "core/api/brindle.hpp"

namespace {
bool sawItselfLoaded = false;
}

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    sawItselfLoaded = isModLoaded(id);
}
