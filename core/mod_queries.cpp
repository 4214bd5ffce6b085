// The exports through which mods ask about each other and about Brindle. Only mods whose own
// DLL loaded are answered; they only read registries that no longer change after start-up.
// Mods call them across the module boundary, so no exception may leave one: an answer that
// cannot be built (memory ran out) is the empty answer a mod that is not loaded gets.
#include "core/api/brindle.hpp"
#include "core/brindle_version.hpp"
#include "core/dll_loading.hpp"
#include "core/export_guard.hpp"
#include "core/records.hpp"
#include "game/game_version.hpp"
#include "platform/os/module.hpp"

namespace brindle {
namespace {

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

using brindle::guarded;
using brindle::ModInfo;

BRINDLE_API bool isModLoaded(const std::string& id) noexcept {
    return guarded(false, [&] { return brindle::loadedMods.contains(id); });
}

BRINDLE_API bool isDLLLoaded(const std::string& dllName) noexcept {
    return guarded(false, [&] { return brindle::os::isModuleLoaded(dllName); });
}

BRINDLE_API std::string getModDLL(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::modDLL); });
}

BRINDLE_API std::string getModPath(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::path); });
}

BRINDLE_API std::string getModVersion(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::version); });
}

BRINDLE_API std::string getModName(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::name); });
}

BRINDLE_API std::string getModAuthor(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::author); });
}

BRINDLE_API std::string getModDescription(const std::string& id) noexcept {
    return guarded(std::string(), [&] { return brindle::loadedField(id, &ModInfo::description); });
}

BRINDLE_API void* getModHandle(const std::string& id) noexcept {
    return guarded<void*>(nullptr, [&]() -> void* {
        const ModInfo* mod = brindle::loadedMod(id);
        return mod == nullptr ? nullptr : mod->handle;
    });
}

BRINDLE_API std::string getModloaderVersion() noexcept {
    return guarded(std::string(), [] { return std::string(brindle::brindleVersion); });
}

BRINDLE_API std::string getGameVersion() noexcept {
    return guarded(std::string(), [] { return std::string(brindle::karstwellVersion); });
}
