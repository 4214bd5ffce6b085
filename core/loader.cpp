#include "core/loader.hpp"

#include "core/atomic_file.hpp"
#include "core/dll_loading.hpp"
#include "core/list_files.hpp"
#include "core/load_order.hpp"
#include "core/manifest_scan.hpp"
#include "core/records.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace brindle {

std::set<std::string> selectedMods;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* outOfMemoryNote = "Brindle: start-up stopped loading mods for want of memory.\n";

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

enum class Selection {
    Taken,
    NotAnArray, // an unparsable file too, so the user's selection is kept as it is
    NotWritten,
};

// Fills selectedMods from "selected.json", enabling new mods there, and rewrites the file.
Selection takeSelection(const json& previousList) {
    ListFile selection = readListFile(selectionPath);
    if (selection.status == ListFileStatus::Missing || selection.status == ListFileStatus::Unreadable) {
        for (const auto& [key, mod] : modRegistry) {
            selectedMods.insert(key);
        }
        return Selection::Taken;
    }
    if (selection.status != ListFileStatus::Read || !selection.value.is_array()) {
        return Selection::NotAnArray;
    }
    // A key that is not valid UTF-8 is written with U+FFFD in its place, so the files name it by
    // that form: comparing forms keeps it from counting as new again on every start.
    std::unordered_map<std::string, std::vector<std::string>> keysByForm;
    for (const auto& [key, mod] : modRegistry) {
        keysByForm[listFileForm(key)].push_back(key);
    }
    json& enabled = selection.value;
    const auto previous = jsonArrayToSet(previousList);
    const auto chosen = jsonArrayToSet(enabled);
    for (const auto& [key, mod] : modRegistry) {
        const std::string form = listFileForm(key);
        if (!previous.contains(form) && !chosen.contains(form)) {
            enabled.push_back(key);
        }
    }
    for (const auto& element : enabled) {
        if (!element.is_string()) {
            continue;
        }
        // Only the appended elements can hold bytes that are not UTF-8; they are keys themselves.
        const std::string& text = element.get_ref<const std::string&>();
        if (modRegistry.contains(text)) {
            selectedMods.insert(text);
        }
        if (const auto keys = keysByForm.find(text); keys != keysByForm.end()) {
            selectedMods.insert(keys->second.begin(), keys->second.end());
        }
    }
    if (!writeListFile(selectionPath, enabled)) {
        std::cerr << "Brindle: " << selectionPath.string() << " could not be written; no mod is loaded\n";
        return Selection::NotWritten;
    }
    return Selection::Taken;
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

    // The new list is prepared now, so that a list that cannot be written stops before the
    // selection is touched, but put in place only after "selected.json": a crash between the two
    // then leaves the new mods enabled in the selection while the old list still counts them as
    // new, and enabling them again finds them already there. For the same reason it is not put in
    // place at all when the selection could not be written (a full disk): the new mods would no
    // longer count as new at the next start and stay disabled for good.
    std::optional<PendingFile> newList = prepareListFile(modsListPath, newModsList());
    if (!newList) {
        std::cerr << "Brindle: " << modsListPath.string() << " could not be written; no mod is loaded\n";
        return false;
    }
    removeLeftoverFiles(selectionPath);
    const Selection selection = takeSelection(previousList);
    if (selection == Selection::NotWritten) {
        return false;
    }
    if (!newList->commit()) {
        std::cerr << "Brindle: " << modsListPath.string() << " could not be written; no mod is loaded\n";
        selectedMods.clear();
        return false;
    }
    if (selection == Selection::NotAnArray) {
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
    } catch (const std::bad_alloc&) {
        // Written without building anything: there is no memory to build it with.
        std::fputs(outOfMemoryNote, stderr);
        return false;
    } catch (const std::exception&) {
        // Only the libraries throw (memory, file system); the loader then stops as it stands.
        return false;
    }
}

} // namespace brindle
