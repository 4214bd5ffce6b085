#include "standin/settings.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace standin {
namespace {

// Far beyond any settings file. Copying or writing a JSON value recurses once per level, so a deeper
// document counts as one that cannot be read.
constexpr int maxSettingsDepth = 512;

struct NestedTooDeep {};

// The parser gives each container the number of containers around it: the root is at 0.
bool boundDepth(int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    using Event = nlohmann::json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxSettingsDepth) {
        throw NestedTooDeep{};
    }
    return true;
}

// Only a regular file, or a link to one, is opened: opening a FIFO would wait for a writer.
bool isRegularFile(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The file's document: an object, or null when there is no readable object.
nlohmann::json readDocument() {
    if (!isRegularFile(settingsFile)) {
        return nullptr;
    }
    std::ifstream in(settingsFile);
    if (!in) {
        return nullptr;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(in, boundDepth, false, true);
        if (document.is_object()) {
            return document;
        }
    } catch (const NestedTooDeep&) {
        std::fprintf(stderr, "karstwell: %s is nested deeper than %d levels; not read\n", settingsFile,
                     maxSettingsDepth);
    } catch (const std::exception&) {
        // a read error of the stream
    }
    return nullptr;
}

// A missing key or a value of the wrong type leaves `value` alone, so the default from Settings
// stands.
template <class T> void take(const nlohmann::json& document, const char* key, T& value) {
    const auto it = document.find(key);
    if (it == document.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            value = it->template get<bool>();
        }
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number()) {
            // Rounds to the nearest whole number: 69.6 + 0.5 = 70.1, which the cast cuts to 70.
            value = static_cast<int>(it->template get<double>() + 0.5);
        }
    } else {
        if (it->is_string()) {
            value = it->template get<std::string>();
        }
    }
}

} // namespace

Settings& settings() {
    static Settings current;
    return current;
}

Settings settingsFromJson(const nlohmann::json& document) {
    Settings options;
    if (!document.is_object()) {
        return options;
    }
    take(document, "fullscreen", options.fullscreen);
    take(document, "vsync", options.vsync);
    take(document, "volume", options.volume);
    take(document, "music", options.music);
    take(document, "playerName", options.playerName);
    return options;
}

nlohmann::json mergeSettings(nlohmann::json document, const Settings& options) {
    // The null that readDocument gives for a missing or unreadable file becomes an empty object
    // here, so saving then writes just the five known members.
    if (!document.is_object()) {
        document = nlohmann::json::object();
    }
    document["fullscreen"] = options.fullscreen;
    document["vsync"] = options.vsync;
    document["volume"] = options.volume;
    document["music"] = options.music;
    document["playerName"] = options.playerName;
    return document;
}

} // namespace standin

void loadSettings() {
    standin::settings() = standin::settingsFromJson(standin::readDocument());
}

void saveSettings() {
    using namespace standin;
    // Members others added since the load (Brindle's "auto-updater") are read back from the file.
    const std::string text = mergeSettings(readDocument(), settings()).dump(2);
    const std::string temporary = std::string(settingsFile) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text << '\n';
        // Closing before the test flushes the buffer, so a full disk shows up in the stream's
        // state and not after the check.
        out.close();
        if (!out) {
            std::fprintf(stderr, "karstwell: cannot write %s\n", temporary.c_str());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return;
        }
    }
    std::error_code error;
    // The settings file is replaced only after the new text is completely written, so a failed
    // write leaves the old one as it was. With an error code passed in, a failure is reported
    // below instead of thrown.
    std::filesystem::rename(temporary, settingsFile, error);
    if (error) {
        std::fprintf(stderr, "karstwell: cannot replace %s: %s\n", settingsFile, error.message().c_str());
        std::filesystem::remove(temporary, error);
    }
}
