/*
 * Stages new text in a temporary file next to its destination and swaps it in with one rename, so
 * the destination holds either the old or the new content. temporary_ carries the ownership: while
 * it is non-empty, the object must delete that file on destruction.
 */
#include "core/atomic_file.hpp"

#include "platform/os/file.hpp"

#include <exception>
#include <system_error>
#include <utility>

namespace brindle {

PendingFile::PendingFile(std::filesystem::path path, std::filesystem::path temporary)
    : path_(std::move(path)), temporary_(std::move(temporary)) {}

// Empties the source's path, since its destructor would otherwise delete the file that now belongs
// to the new object.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, {})) {}

PendingFile::~PendingFile() {
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

std::optional<PendingFile> PendingFile::prepare(const std::filesystem::path& path,
                                                std::string_view text) noexcept {
    try {
        if (!os::canWriteInPlace(path)) {
            return std::nullopt;
        }
        std::optional<std::filesystem::path> temporary = os::writeNewFileBeside(path, text);
        if (!temporary) {
            return std::nullopt;
        }
        return PendingFile(path, std::move(*temporary));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool PendingFile::commit() noexcept {
    if (temporary_.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary_, path_, ec);
    if (ec) {
        return false; // the destructor removes the temporary file
    }
    // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
    // remove and makes a second commit return false.
    temporary_.clear();
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) noexcept {
    std::optional<PendingFile> pending = PendingFile::prepare(path, text);
    return pending && pending->commit();
}

} // namespace brindle
