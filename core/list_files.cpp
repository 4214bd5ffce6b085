/*
 * Turns a list file into a status plus a JSON value and writes one back in two steps, prepare then
 * commit; exceptions from reading and preparing become a status or an empty optional.
 */
#include "core/list_files.hpp"

#include "core/atomic_file.hpp"
#include "core/bounded_json.hpp"
#include "platform/os/file.hpp"

#include <algorithm>
#include <exception>

namespace brindle {

using nlohmann::json;

std::set<std::string> jsonArrayToSet(const json& value) {
    std::set<std::string> ids;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (element.is_string()) {
                ids.insert(element.get<std::string>());
            }
        }
    }
    return ids;
}

ListFile readListFile(const std::filesystem::path& path) {
    try {
        const os::FileText file = os::readFile(path, maxListFileBytes);
        if (file.status == os::ReadStatus::Missing) {
            return {};
        }
        if (file.status != os::ReadStatus::Read) {
            return {ListFileStatus::Unreadable, nullptr};
        }
        return {ListFileStatus::Read, parseBoundedJson(file.text)};
    } catch (const json::parse_error&) {
        // Caught ahead of std::exception, which would match too: the loader takes an Invalid
        // previous list as empty but stops on an Unreadable one.
        return {ListFileStatus::Invalid, nullptr};
    } catch (const JsonTooDeep&) {
        return {ListFileStatus::Unreadable, nullptr};
    } catch (const std::exception&) {
        return {ListFileStatus::Unreadable, nullptr};
    }
}

std::string listFileText(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string listFileForm(const std::string& key) {
    // Without the cast, where char is signed, byte 0xC3 would be negative and pass as ASCII.
    if (std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return key;
    }
    // Dumping replaces bad bytes just as a write does, and parsing undoes the quoting: "a"
    // followed by byte 0xFF comes back as "a" and U+FFFD.
    return json::parse(json(key).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

std::optional<PendingFile> prepareListFile(const std::filesystem::path& path, const json& value) {
    try {
        return PendingFile::prepare(path, listFileText(value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool writeListFile(const std::filesystem::path& path, const json& value) {
    std::optional<PendingFile> pending = prepareListFile(path, value);
    // An empty pending gives false before commit is reached.
    return pending && pending->commit();
}

} // namespace brindle
