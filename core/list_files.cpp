#include "core/list_files.hpp"

#include "core/atomic_file.hpp"

#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

namespace brindle {

std::set<std::string> jsonArrayToSet(const nlohmann::json& value) {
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
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            return {};
        }
        // A status that cannot be taken, or a directory at the name, cannot be read as a file.
        if (ec || std::filesystem::is_directory(status)) {
            return {ListFileStatus::Unreadable, nullptr};
        }
        std::ifstream in(path);
        if (!in.is_open()) {
            return {ListFileStatus::Unreadable, nullptr};
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            return {ListFileStatus::Unreadable, nullptr};
        }
        return {ListFileStatus::Read, nlohmann::json::parse(text.str(), nullptr, true, false)};
    } catch (const nlohmann::json::parse_error&) {
        return {ListFileStatus::Invalid, nullptr};
    } catch (const std::exception&) {
        return {ListFileStatus::Unreadable, nullptr};
    }
}

std::string listFileText(const nlohmann::json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeListFile(const std::filesystem::path& path, const nlohmann::json& value) {
    try {
        return writeFileAtomically(path, listFileText(value));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace brindle
