// The two JSON list files in "./mods": reading, writing and turning an array into a set of ids.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace brindle {

class PendingFile;

// Every mod id found at the last start, and the ids the user enabled.
inline const std::filesystem::path modsListPath = "./mods/.modsList.json";
inline const std::filesystem::path selectionPath = "./mods/selected.json";

// Far beyond any real list (a hundred thousand ids fit); a larger file is unreadable, as is one
// nested deeper than maxJsonDepth.
inline constexpr std::size_t maxListFileBytes = std::size_t{16} << 20;

// The strings of a JSON array, each once; non-string elements are skipped. Any value that is not
// an array gives the empty set.
[[nodiscard]] std::set<std::string> jsonArrayToSet(const nlohmann::json& value);

enum class ListFileStatus {
    Missing,
    Unreadable, // cannot be opened or read, not a regular file, too large or nested too deep
    Invalid,    // not JSON
    Read,
};

struct ListFile {
    ListFileStatus status = ListFileStatus::Missing;
    nlohmann::json value; // null unless status is Read
};

// Reads and parses a whole file as strict JSON. Never throws.
[[nodiscard]] ListFile readListFile(const std::filesystem::path& path);

// The file's text: two-space indent, non-ASCII as UTF-8, no final line break. Bytes that are not
// valid UTF-8 become U+FFFD rather than failing the write.
[[nodiscard]] std::string listFileText(const nlohmann::json& value);

// The text a key reads back as from a list file: the key itself, unless it is not valid UTF-8.
[[nodiscard]] std::string listFileForm(const std::string& key);

// Writes value as listFileText through a temporary file. False when the file could not be written.
[[nodiscard]] bool writeListFile(const std::filesystem::path& path, const nlohmann::json& value);

// The first half of writeListFile: the new content beside the file, to be committed later.
[[nodiscard]] std::optional<PendingFile> prepareListFile(const std::filesystem::path& path,
                                                         const nlohmann::json& value);

} // namespace brindle
