/*
 * Reads and writes JSON list files. Reading maps failures to a ListFileStatus instead of passing
 * exceptions on; writing serialises the value and replaces the file through PendingFile. Invalid
 * UTF-8 is substituted rather than refused, and listFileForm gives the shape a key takes after
 * that.
 */
#include "core/list_files.hpp"

#include "core/atomic_file.hpp"
#include "platform/os/file.hpp"

#include <algorithm>
#include <exception>

namespace brindle {
namespace {

using nlohmann::json;

struct NestedTooDeep {};

// Refuses a container opened at maxListFileDepth levels or deeper before anything recurses on it.
bool boundDepth(int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxListFileDepth) {
        // Returning false would only drop the container and let parsing go on, so it takes a throw
        // to stop. The outermost container has depth 0: a limit of 2 would admit "[[" and refuse
        // "[[[".
        throw NestedTooDeep{};
    }
    return true;
}

} // namespace

// Anything but an array gives an empty set; elements that are not strings are skipped and
// duplicates merge.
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
        return {ListFileStatus::Read, json::parse(file.text, boundDepth, true, false)};
    } catch (const json::parse_error&) {
        return {ListFileStatus::Invalid, nullptr};
    } catch (const NestedTooDeep&) {
        return {ListFileStatus::Unreadable, nullptr};
    } catch (const std::exception&) {
        return {ListFileStatus::Unreadable, nullptr};
    }
}

std::string listFileText(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string listFileForm(const std::string& key) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    if (std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return key;
    }
    // Writing the key and parsing it again yields what a file would give back; a lone byte 0xFF
    // becomes U+FFFD.
    return json::parse(json(key).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

std::optional<PendingFile> prepareListFile(const std::filesystem::path& path, const json& value) {
    try {
        // The text is built inside this try block, before prepare is entered, so its exceptions
        // have to be caught here.
        return PendingFile::prepare(path, listFileText(value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool writeListFile(const std::filesystem::path& path, const json& value) {
    std::optional<PendingFile> pending = prepareListFile(path, value);
    return pending && pending->commit();
}

} // namespace brindle
