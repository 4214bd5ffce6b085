// The two JSON list files in "./mods": reading, writing and turning an array into a set of ids.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace brindle {

// Every mod id found at the last start, and the ids the user enabled.
inline const std::filesystem::path modsListPath = "./mods/.modsList.json";
inline const std::filesystem::path selectionPath = "./mods/selected.json";

// The strings of a JSON array, each once; non-string elements are skipped. Any value that is not
// an array gives the empty set.
std::set<std::string> jsonArrayToSet(const nlohmann::json& value);

enum class ListFileStatus { Missing, Unreadable, Invalid, Read };

struct ListFile {
    ListFileStatus status = ListFileStatus::Missing;
    nlohmann::json value; // null unless status is Read
};

// Reads and parses a whole file as strict JSON. Never throws.
ListFile readListFile(const std::filesystem::path& path);

// The file's text: two-space indent, non-ASCII as UTF-8, no final line break. Bytes that are not
// valid UTF-8 become U+FFFD rather than failing the write.
std::string listFileText(const nlohmann::json& value);

// Writes value as listFileText through a temporary file. False when the file could not be written.
bool writeListFile(const std::filesystem::path& path, const nlohmann::json& value);

} // namespace brindle
