#include "core/dll_loading.hpp"

#include "core/load_order.hpp"
#include "core/message.hpp"
#include "core/records.hpp"
#include "game/game_version.hpp"
#include "platform/os/module.hpp"
#include "platform/os/narrow_path.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace brindle {

std::unordered_map<std::string, void*> loadedDlls;

namespace {

constexpr std::string_view externalAlreadyLoaded =
    "Attempted to load an external dll that has been already loaded (by filename \"{}\")";
constexpr std::string_view externalFailed = "Failed to load External DLL at path \"{}\"";
constexpr std::string_view modFailed = "Failed to load Mod DLL at path \"{}\"";
constexpr std::string_view gameVersionMismatch = "Mod's Game Version doesn't match Karstwell's version!";
constexpr std::string_view setModIdThrew = "Mod DLL at path \"{}\" threw an exception from setModID";

constexpr const char* setModIdName = "setModID";
using SetModId = void (*)(const std::string&);

// Whatever a mod throws stays on this side: it must neither end the game nor stop the next mod.
bool handOverId(SetModId setModId, const std::string& id) noexcept {
    try {
        setModId(id);
        return true;
    } catch (...) {
        return false;
    }
}

// Through the path library, not a search for the separator: in a double-byte code page the
// separator's byte can be the second half of a character.
std::string fileNameOf(const std::string& path) {
    return os::narrowPath(os::pathFromNarrow(path).filename());
}

void loadExternal(const std::string& id, const DllEntry& entry) {
    const std::string fileName = fileNameOf(entry.path);
    if (loadedDlls.contains(fileName)) {
        addLoadError(id, severityWarning, formatMessage(externalAlreadyLoaded, {fileName}));
    }
    void* module = os::loadLibrary(entry.path);
    if (module == nullptr) {
        addLoadError(id, severityWarning, formatMessage(externalFailed, {entry.path}));
        return;
    }
    loadedDlls.try_emplace(fileName, module);
}

// id is the element of loadOrder itself: mods may keep the reference setModID hands them.
void loadMod(const std::string& id, const DllEntry& entry) {
    void* module = os::loadLibrary(entry.path);
    if (module == nullptr) {
        addLoadError(id, severityCritical, formatMessage(modFailed, {entry.path}));
        return;
    }
    ModInfo& mod = modRegistry[id];
    // A different game version only warns; the mod is started all the same.
    if (mod.gameVersion != karstwellVersion) {
        addLoadError(id, severityWarning, std::string(gameVersionMismatch));
    }
    loadedDlls.try_emplace(entry.path, module);
    mod.handle = module;
    // The export is optional: without it the mod counts as loaded at once. While setModID runs,
    // the handle is already set but this function has not yet added the id to loadedMods.
    if (auto* setModId = reinterpret_cast<SetModId>(os::findSymbol(module, setModIdName))) {
        if (!handOverId(setModId, id)) {
            // The DLL stays in the process, but a mod that failed to start does not count as loaded.
            addLoadError(id, severityCritical, formatMessage(setModIdThrew, {entry.path}));
            return;
        }
    }
    loadedMods.insert(id);
}

} // namespace

void removeResolutionLeftovers() {
    // The keys are copied first because erasing the current element would invalidate the range
    // loop's iterator.
    std::vector<std::string> defaults;
    for (const auto& [key, mod] : modRegistry) {
        // A blank id under a non-empty key marks a default record; a record under the empty key is
        // left in place.
        if (!key.empty() && mod.id.empty()) {
            defaults.push_back(key);
        }
    }
    for (const std::string& key : defaults) {
        modRegistry.erase(key);
    }
    std::erase(loadOrder, std::string());
}

void loadModDlls() {
    // Every path is relative to the game's folder, which is asked for once.
    const os::LibraryBatch batch;
    for (const std::string& id : loadOrder) {
        const auto dlls = modDlls.find(id);
        if (dlls == modDlls.end()) {
            continue;
        }
        for (const DllEntry& entry : dlls->second) {
            if (entry.kind == dllKindExternal) {
                loadExternal(id, entry);
            } else if (entry.kind == dllKindMod) {
                loadMod(id, entry);
            }
        }
    }
}

} // namespace brindle
