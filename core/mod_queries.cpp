// The exports through which mods ask about each other and about Brindle. Only mods whose own
// DLL loaded are answered; they only read registries that no longer change after start-up.
// Mods call them across the module boundary, so no exception may leave one: an answer that
// cannot be built (memory ran out) is the empty answer a mod that is not loaded gets.
#include "core/api/brindle.hpp"
#include "core/dll_loading.hpp"
#include "core/records.hpp"
#include "platform/os/module.hpp"

#include <exception>
#include <string_view>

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

std::string loadedField(const std::string& id, std::string ModInfo::*field) noexcept {
    try {
        const ModInfo* mod = loadedMod(id);
        return mod == nullptr ? std::string() : mod->*field;
    } catch (const std::exception&) {
        return {};
    }
}

std::string textOf(std::string_view text) noexcept {
    try {
        return std::string(text);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace
} // namespace brindle

using brindle::ModInfo;

BRINDLE_API bool isModLoaded(const std::string& id) noexcept {
    try {
        return brindle::loadedMods.contains(id);
    } catch (const std::exception&) {
        return false;
    }
}

BRINDLE_API bool isDLLLoaded(const std::string& dllName) noexcept {
    try {
        return brindle::os::isModuleLoaded(dllName);
    } catch (const std::exception&) {
        return false;
    }
}

BRINDLE_API std::string getModDLL(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::modDLL);
}

BRINDLE_API std::string getModPath(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::path);
}

BRINDLE_API std::string getModVersion(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::version);
}

BRINDLE_API std::string getModName(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::name);
}

BRINDLE_API std::string getModAuthor(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::author);
}

BRINDLE_API std::string getModDescription(const std::string& id) noexcept {
    return brindle::loadedField(id, &ModInfo::description);
}

BRINDLE_API void* getModHandle(const std::string& id) noexcept {
    try {
        const ModInfo* mod = brindle::loadedMod(id);
        return mod == nullptr ? nullptr : mod->handle;
    } catch (const std::exception&) {
        return nullptr;
    }
}

BRINDLE_API std::string getModloaderVersion() noexcept {
    return brindle::textOf(brindle::modloaderVersion);
}

BRINDLE_API std::string getGameVersion() noexcept {
    return brindle::textOf(brindle::karstwellVersion);
}
