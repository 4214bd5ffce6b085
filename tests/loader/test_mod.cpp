// A test mod, built from Brindle's public header alone. setModID reports what the exports
// answered at that moment to the test program, which exports the two hooks declared here.
#include "core/api/brindle.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Observation = std::map<std::string, std::string>;

extern "C" const std::vector<std::string>& loaderTestProbes();
extern "C" void loaderTestRecord(const std::string* id, const Observation& seen);

namespace {

std::string handleText(void* handle) {
    return handle == nullptr ? "null" : std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

// Also called by the tests after start-up, to see the answers once loading is over.
BRINDLE_MOD_EXPORT Observation observe() {
    Observation seen{{"modloader", getModloaderVersion()}, {"game", getGameVersion()}};
    for (const std::string& probe : loaderTestProbes()) {
        seen[probe + ".loaded"] = isModLoaded(probe) ? "1" : "0";
        seen[probe + ".name"] = getModName(probe);
        seen[probe + ".author"] = getModAuthor(probe);
        seen[probe + ".description"] = getModDescription(probe);
        seen[probe + ".version"] = getModVersion(probe);
        seen[probe + ".path"] = getModPath(probe);
        seen[probe + ".dll"] = getModDLL(probe);
        seen[probe + ".handle"] = handleText(getModHandle(probe));
        seen[probe + ".module"] = isDLLLoaded(probe) ? "1" : "0";
    }
    return seen;
}

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    loaderTestRecord(&id, observe());
}
