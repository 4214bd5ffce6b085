// The lines of the details panel as data: the header texts and the lines of its dependency and
// load-error boxes with their y, size and colour.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "ui/mod_menu/row_layout.hpp"

namespace brindle::details_lines {

inline constexpr row_layout::Colour white = {1, 1, 1, 1};
inline constexpr row_layout::Colour criticalColour = {0.95f, 0.07f, 0.34f, 1};
inline constexpr row_layout::Colour warningColour = {0.95f, 0.815f, 0.07f, 1};

struct Line {
    int y;
    std::string text;
    int size = 1;
    row_layout::Colour colour = white;
};

// "{name} v{version}", or the name and a blank when the mod has no version.
[[nodiscard]] std::string titleText(const ModInfo& info);
// "Requires Karstwell v{}", or empty when the manifest named no game version.
[[nodiscard]] std::string gameVersionText(const ModInfo& info);

// One dependency: its name when the registry knows it, the version it asks for and its kind.
[[nodiscard]] std::string dependencyText(const ModDependency& dependency,
                                         const std::map<std::string, ModInfo>& registry);

// The dependency box: the dependencies, then the external DLLs.
[[nodiscard]] std::vector<Line> dependencyLines(const ModInfo& info,
                                                const std::map<std::string, ModInfo>& registry);

// The load-error box: the critical records, then the warnings; either list may be null.
[[nodiscard]] std::vector<Line> errorLines(const std::vector<LoadError>* critical,
                                           const std::vector<LoadError>* warnings);

// The list filed under key, or null; never adds a key.
[[nodiscard]] const std::vector<LoadError>* findRecords(const ErrorLists& lists, const std::string& key);

} // namespace brindle::details_lines
