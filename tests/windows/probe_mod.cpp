// A test mod: tells on standard output when Brindle hands it its id, and what the mod queries answer
// at that moment.
#include "core/api/brindle.hpp"

#include <cstdio>

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("setModID %s: self loaded %d, alpha loaded %d, zeta loaded %d, Brindle-Core.dll %d, "
                "BRINDLE-CORE.DLL %d, brindle-core %d, nothing.dll %d\n",
                id.c_str(), isModLoaded(id), isModLoaded("alpha"), isModLoaded("zeta"),
                isDLLLoaded("Brindle-Core.dll"), isDLLLoaded("BRINDLE-CORE.DLL"), isDLLLoaded("brindle-core"),
                isDLLLoaded("nothing.dll"));
    std::fflush(stdout);
}

// Called by the next mod, after this one has been loaded.
BRINDLE_MOD_EXPORT void probeReport(const char* id) {
    const std::string name(id);
    std::printf("report %s: path %s, dll %s, version %s\n", id, getModPath(name).c_str(),
                getModDLL(name).c_str(), getModVersion(name).c_str());
    std::fflush(stdout);
}
