// The selection as edited in the mod menu, and what the menu says about it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "core/records.hpp"

namespace brindle {

// The ids enabled in the menu. Empty until the menu first opens, which copies selectedMods into it.
extern std::set<std::string> menuSelection;

// Enables or disables id in selection; asking for what is already so changes nothing.
void setModEnabled(std::set<std::string>& selection, const std::string& id, bool enabled);

// Rewrites the selection file with every id in ascending order. False when it could not be
// written; the file then keeps its previous contents.
[[nodiscard]] bool writeSelection(const std::filesystem::path& file, const std::set<std::string>& selection);

// The restart notice is wanted while the edited selection differs from the one this run loaded.
[[nodiscard]] bool restartNeeded(const std::set<std::string>& edited,
                                 const std::set<std::string>& loadedWith);

// "Loaded {} {}{}": the mods that loaded, and those enabled for this run that did not.
[[nodiscard]] std::string loadedLineText(std::size_t loaded, std::size_t failed);
[[nodiscard]] std::string loadedLineText(const std::map<std::string, ModInfo>& registry,
                                         const std::set<std::string>& selected,
                                         const std::unordered_set<std::string>& loaded);

} // namespace brindle
