/*
 * Greets with the mod's id and both versions as soon as the id arrives, then asks the loader about
 * the library mod and about itself.
 */
#include <cstdio>

#include "core/api/brindle.hpp"

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    std::printf("[%s] hello from Brindle %s on Karstwell %s\n", id.c_str(), getModloaderVersion().c_str(),
                getGameVersion().c_str());
    const std::string library = "example.library";
    // Version, name and author are asked for only once the library is known to be loaded.
    if (isModLoaded(library)) {
        const std::string version = getModVersion(library);
        std::printf("[%s] %s %s by %s is loaded (newer than 1.1: %s)\n", id.c_str(),
                    getModName(library).c_str(), version.c_str(), getModAuthor(library).c_str(),
                    versionCompare(version, ">", "1.1") ? "yes" : "no");
    }
    std::printf("[%s] loaded myself yet? %s\n", id.c_str(), isModLoaded(id) ? "yes" : "not until I return");
}
