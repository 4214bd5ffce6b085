// A test mod: tells on standard output when Brindle hands it its id, and what the mod queries answer
// at that moment (alpha's paths as the loader built them).
#include "core/api/brindle.hpp"

#include <cstdio>

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("setModID %s: self loaded %d, alpha loaded %d, zeta loaded %d, Brindle-Core.dll %d, "
                "BRINDLE-CORE.DLL %d, brindle-core %d, nothing.dll %d\n",
                id.c_str(), isModLoaded(id), isModLoaded("alpha"), isModLoaded("zeta"),
                isDLLLoaded("Brindle-Core.dll"), isDLLLoaded("BRINDLE-CORE.DLL"), isDLLLoaded("brindle-core"),
                isDLLLoaded("nothing.dll"));
    std::printf("paths of alpha: \"%s\", \"%s\"\n", getModPath("alpha").c_str(), getModDLL("alpha").c_str());
    std::fflush(stdout);
}
