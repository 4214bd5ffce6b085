// The game's options and their file "settings.json" in the working directory. Members the game does
// not know (Brindle keeps "auto-updater" there) survive every save.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

struct Settings {
    bool fullscreen = false;
    bool vsync = true;
    int volume = 80; // percent
    int music = 60;  // percent
    std::string playerName = "Player";
};

// The options in force: defaults until loadSettings has read the file.
Settings& settings();

inline constexpr const char* settingsFile = "settings.json";

// The options a document holds, each missing or mistyped member taken from the defaults.
Settings settingsFromJson(const nlohmann::json& document);
// The document with the game's members set from the options and every other member kept.
nlohmann::json mergeSettings(nlohmann::json document, const Settings& options);

} // namespace standin

// 0xC6ED0: reads "settings.json"; a missing or unreadable file gives the defaults.
void loadSettings();
// 0xC7D30: writes "settings.json" through a temporary file renamed over it.
void saveSettings();
