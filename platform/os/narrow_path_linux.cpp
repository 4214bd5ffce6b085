#include "platform/os/narrow_path.hpp"

namespace brindle::os {

// The system takes names as bytes: nothing is converted either way.
std::string narrowPath(const std::filesystem::path& path) {
    return path.native();
}

std::filesystem::path pathFromNarrow(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

} // namespace brindle::os
