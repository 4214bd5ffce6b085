#include "ui/settings_hooks.hpp"

#include "core/atomic_file.hpp"
#include "core/bounded_json.hpp"
#include "game/routines.hpp"
#include "platform/os/file.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace brindle {

bool autoUpdate = true;

namespace {

constexpr const char* settingsFile = "settings.json";
constexpr const char* autoUpdateKey = "auto-updater";
// Far beyond any settings the game writes; a larger file is not read.
constexpr std::size_t maxSettingsBytes = std::size_t{16} << 20;

// The game's settings as read, or nothing when the file cannot be opened. A file that is not JSON, or
// whose root is neither an object nor null, gives nothing too, with a line on the error stream: Brindle
// then neither reads its setting from it nor writes over the game's settings.
std::optional<nlohmann::json> readSettings() {
    // Only a regular file, opened without blocking: a FIFO or a device counts as no file.
    const os::FileText file = os::readFile(settingsFile, maxSettingsBytes);
    if (file.status != os::ReadStatus::Read) {
        if (file.status != os::ReadStatus::Missing) {
            std::cerr << "Brindle: " << settingsFile
                      << " cannot be read; the auto-update setting is left alone\n";
        }
        return std::nullopt;
    }
    try {
        nlohmann::json document = parseBoundedJson(file.text);
        if (document.is_object() || document.is_null()) {
            return document;
        }
        std::cerr << "Brindle: " << settingsFile
                  << " holds no JSON object; the auto-update setting is left alone\n";
    } catch (const std::exception& error) {
        std::cerr << "Brindle: " << settingsFile << " is not valid JSON (" << error.what()
                  << "); the auto-update setting is left alone\n";
    }
    return std::nullopt;
}

} // namespace

void settingsLoadHook() {
    routines::settings::load.original();
    try {
        const std::optional<nlohmann::json> settings = readSettings();
        if (!settings) {
            return;
        }
        const auto member = settings->find(autoUpdateKey); // a null root has no members
        // Absent or not a boolean: the setting is on.
        autoUpdate = member != settings->end() && member->is_boolean() ? member->get<bool>() : true;
    } catch (const std::exception& error) {
        std::cerr << "Brindle: the auto-update setting was not read (" << error.what() << ")\n";
    }
}

void settingsSaveHook() {
    routines::settings::save.original();
    try {
        std::optional<nlohmann::json> settings = readSettings();
        if (!settings) {
            return;
        }
        (*settings)[autoUpdateKey] = autoUpdate;
        // Through a temporary file and a rename: a failed or interrupted write leaves the game's file
        // whole. A file the game may not write stays as it is, although a rename could replace it.
        if (!writeFileAtomically(settingsFile, settings->dump(2))) {
            std::cerr << "Brindle: " << settingsFile
                      << " could not be written; the auto-update setting was not saved\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "Brindle: the auto-update setting was not saved (" << error.what() << ")\n";
    }
}

} // namespace brindle
