// The exports through which mods ask about each other and about Brindle. Only mods whose own
// DLL loaded are answered; they only read registries that no longer change after start-up.
#include "core/api/brindle.hpp"
#include "core/dll_loading.hpp"
#include "core/records.hpp"
#include "platform/os/module.hpp"

namespace brindle {
namespace {

constexpr const char* modloaderVersion = "2.0";

const ModInfo* loadedMod(const std::string& id) {
    if (!loadedMods.contains(id)) {
        return nullptr;
    }
    const auto found = modRegistry.find(id);
    return found == modRegistry.end() ? nullptr : &found->second;
}

std::string loadedField(const std::string& id, std::string ModInfo::*field) {
    const ModInfo* mod = loadedMod(id);
    return mod == nullptr ? std::string() : mod->*field;
}

} // namespace
} // namespace brindle

using brindle::ModInfo;

BRINDLE_API bool isModLoaded(const std::string& id) {
    return brindle::loadedMods.contains(id);
}

BRINDLE_API bool isDLLLoaded(const std::string& dllName) {
    return brindle::os::isModuleLoaded(dllName);
}

BRINDLE_API std::string getModDLL(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::modDLL);
}

BRINDLE_API std::string getModPath(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::path);
}

BRINDLE_API std::string getModVersion(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::version);
}

BRINDLE_API std::string getModName(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::name);
}

BRINDLE_API std::string getModAuthor(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::author);
}

BRINDLE_API std::string getModDescription(const std::string& id) {
    return brindle::loadedField(id, &ModInfo::description);
}

BRINDLE_API void* getModHandle(const std::string& id) {
    const ModInfo* mod = brindle::loadedMod(id);
    return mod == nullptr ? nullptr : mod->handle;
}

BRINDLE_API std::string getModloaderVersion() {
    return brindle::modloaderVersion;
}

BRINDLE_API std::string getGameVersion() {
    return std::string(brindle::karstwellVersion);
}
