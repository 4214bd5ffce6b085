#include "core/loader.hpp"

#include "core/dll_loading.hpp"
#include "core/list_files.hpp"
#include "core/load_order.hpp"
#include "core/manifest_scan.hpp"
#include "core/records.hpp"

#include <exception>
#include <filesystem>
#include <system_error>

namespace brindle {

std::set<std::string> selectedMods;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Creates "./mods" when it is missing. False when it was missing (or its state cannot be told).
bool modsFolderExists() {
    std::error_code ec;
    if (fs::exists(fs::path(modsFolder), ec)) {
        return true;
    }
    fs::create_directory(fs::path(modsFolder), ec);
    return false;
}

json newModsList() {
    json list; // null while no mod was registered
    for (const auto& [key, mod] : modRegistry) {
        list.push_back(key);
    }
    return list;
}

// Fills selectedMods from "selected.json", enabling new mods there. False for a stop: a root that is
// not an array (an unparsable file too, so the user's selection is kept as it is), or a failed rewrite.
bool takeSelection(const json& previousList) {
    const ListFile selection = readListFile(selectionPath);
    if (selection.status == ListFileStatus::Missing || selection.status == ListFileStatus::Unreadable) {
        for (const auto& [key, mod] : modRegistry) {
            selectedMods.insert(key);
        }
        return true;
    }
    if (selection.status != ListFileStatus::Read || !selection.value.is_array()) {
        return false;
    }
    json enabled = selection.value;
    const auto previous = jsonArrayToSet(previousList);
    const auto chosen = jsonArrayToSet(enabled);
    for (const auto& [key, mod] : modRegistry) {
        if (!previous.contains(key) && !chosen.contains(key)) {
            enabled.push_back(key);
        }
    }
    for (const auto& element : enabled) {
        if (element.is_string() && modRegistry.contains(element.get<std::string>())) {
            selectedMods.insert(element.get<std::string>());
        }
    }
    return writeListFile(selectionPath, enabled);
}

bool runLoader() {
    if (!modsFolderExists()) {
        return false;
    }
    const ListFile previous = readListFile(modsListPath);
    if (previous.status == ListFileStatus::Unreadable) {
        return false;
    }
    // An unparsable previous list counts as empty: every mod then counts as new.
    const json& previousList = previous.value;

    scanMods();

    const json newList = newModsList();
    if (!writeListFile(modsListPath, newList)) {
        return false;
    }
    if (!takeSelection(previousList)) {
        return false;
    }

    std::set<std::string> modsToLoad;
    for (const std::string& id : selectedMods) {
        if (modRegistry.at(id).valid) {
            modsToLoad.insert(id);
        }
    }
    resolveLoadOrder(modsToLoad);
    removeResolutionLeftovers();
    loadModDlls();
    return true;
}

} // namespace

bool loadMods() {
    try {
        return runLoader();
    } catch (const std::exception&) {
        // Only the libraries throw (memory, file system); the loader then stops as it stands.
        return false;
    }
}

} // namespace brindle
