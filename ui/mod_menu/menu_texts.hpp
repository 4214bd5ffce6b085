// Every text the mod menu shows, each kept once. "{}" marks where formatMessage puts an argument.
#pragma once

#include <string_view>

namespace brindle::menu_text {

inline constexpr std::string_view title = "Mod Menu";
inline constexpr std::string_view restartNotice = "RESTART THE GAME TO APPLY CHANGES";
// The last two placeholders touch, so the suffix has to bring its own leading space; when it is
// empty, no stray space is left at the end.
inline constexpr std::string_view loadedLine = "Loaded {} {}{}";
// Used for a count of exactly one; zero takes the plural, "Loaded 0 Mods".
inline constexpr std::string_view modWord = "Mod";
inline constexpr std::string_view modsWord = "Mods";
inline constexpr std::string_view failedSuffix = " (+{} Failed to load)";

// A row and the panel's header.
inline constexpr std::string_view author = "by {}";
// Not formatted for a mod with an empty version, which would otherwise show a lone "v".
inline constexpr std::string_view version = "v{}";
inline constexpr std::string_view nameAndVersion = "{} {}";
inline constexpr std::string_view gameVersion = "Requires Karstwell v{}";

// The panel's headings and lines.
inline constexpr std::string_view descriptionHeading = "Description:";
inline constexpr std::string_view dependencyHeading = "Depends On:";
inline constexpr std::string_view errorHeading = "Load Errors:";
// The placeholders touch here too: whatever fills the second and third must start with its own
// space, as dependencyVersion and the two kinds below do.
inline constexpr std::string_view dependencyLine = " - {}{}{}";
inline constexpr std::string_view dependencyVersion = " v {} {}";
inline constexpr std::string_view optionalKind = " (optional)";
inline constexpr std::string_view incompatibleKind = " (incompatible with)";
inline constexpr std::string_view noDependencies = " No Dependency Mods";
inline constexpr std::string_view externalHeading = " External DLLs:";
// Indentation is part of the text: the sub-headings start with one space, these entries with two
// and recordLine with three.
inline constexpr std::string_view externalLine = "  - {}";
inline constexpr std::string_view noExternals = " No External DLLs";
inline constexpr std::string_view criticalHeading = " Critical Errors:";
inline constexpr std::string_view warningHeading = " Warnings:";
inline constexpr std::string_view recordLine = "   - {}";

} // namespace brindle::menu_text
