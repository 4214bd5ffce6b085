#include "core/atomic_file.hpp"

#include <exception>
#include <fstream>
#include <system_error>

namespace brindle {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    try {
        std::filesystem::path temporary = path;
        temporary += ".tmp";
        {
            // Text mode, as the list files have always been written.
            std::ofstream out(temporary, std::ios::trunc);
            if (!out.is_open()) {
                return false;
            }
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            if (!out) {
                std::error_code ignored;
                std::filesystem::remove(temporary, ignored);
                return false;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace brindle
