/*
 * Edits a set of mod ids, saves it as a JSON array and words the line that counts loaded and
 * failed mods. The functions work on the sets they are given and do not touch menuSelection
 * themselves.
 */
#include "ui/mod_menu/menu_selection.hpp"

#include "core/list_files.hpp"
#include "core/message.hpp"
#include "ui/mod_menu/menu_texts.hpp"

namespace brindle {

std::set<std::string> menuSelection;

void setModEnabled(std::set<std::string>& selection, const std::string& id, bool enabled) {
    if (enabled) {
        selection.insert(id);
    } else {
        selection.erase(id);
    }
}

bool writeSelection(const std::filesystem::path& file, const std::set<std::string>& selection) {
    // An empty selection is the empty array "[]", not null.
    nlohmann::json ids = nlohmann::json::array();
    for (const std::string& id : selection) {
        ids.push_back(id);
    }
    return writeListFile(file, ids);
}

bool restartNeeded(const std::set<std::string>& edited, const std::set<std::string>& loadedWith) {
    // Compares contents, so switching a mod off and on again makes the sets equal once more.
    return edited != loadedWith;
}

std::string loadedLineText(std::size_t loaded, std::size_t failed) {
    // Three loaded and one failed give "Loaded 3 Mods (+1 Failed to load)"; without failures the
    // suffix is empty.
    const std::string suffix =
        failed > 0 ? formatMessage(menu_text::failedSuffix, {std::to_string(failed)}) : std::string();
    return formatMessage(
        menu_text::loadedLine,
        {std::to_string(loaded), loaded == 1 ? menu_text::modWord : menu_text::modsWord, suffix});
}

std::string loadedLineText(const std::map<std::string, ModInfo>& registry,
                           const std::set<std::string>& selected,
                           const std::unordered_set<std::string>& loaded) {
    std::size_t failed = 0;
    for (const auto& [id, info] : registry) {
        // Walks the registry, so a selected id it lacks is not counted as failed.
        failed += selected.contains(id) && !loaded.contains(id) ? 1 : 0;
    }
    return loadedLineText(loaded.size(), failed);
}

} // namespace brindle
