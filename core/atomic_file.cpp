/*
 * Stores new content in a temporary file beside the target, then swaps it in, so the old content
 * stays whole until the swap. prepare resolves links, clears old temporaries and writes the new
 * one; commit does the swap, or rewrites the target directly when the folder refuses. A non-empty
 * temporary_ means the object owns that file, and its destructor deletes it.
 */
#include "core/atomic_file.hpp"

#include "platform/os/file.hpp"

#include <exception>
#include <system_error>
#include <utility>

namespace brindle {
namespace {

namespace fs = std::filesystem;

void removeLeftoversBeside(const fs::path& target) {
    const std::string name = target.filename().string();
    // A bare name such as "a.json" has an empty parent path, which cannot be listed, so "." stands
    // in.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const fs::path& found = entry->path();
        std::error_code ignored;
        // symlink_status looks at the entry itself, so a link with a matching name is left alone.
        if (os::isNewFileName(name, found.filename().string()) &&
            fs::symlink_status(found, ignored).type() == fs::file_type::regular) {
            fs::remove(found, ignored);
        }
    }
}

} // namespace

PendingFile::PendingFile(fs::path target, fs::path temporary, std::string text)
    : target_(std::move(target)), temporary_(std::move(temporary)), text_(std::move(text)) {}

// A moved-from path need not be empty, so exchange clears it; otherwise the source's destructor
// would delete the file the new object still has to commit.
PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})),
      text_(std::move(other.text_)), pending_(std::exchange(other.pending_, false)) {}

PendingFile::~PendingFile() {
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

std::optional<PendingFile> PendingFile::prepare(const fs::path& path, std::string_view text) noexcept {
    try {
        fs::path target = os::followLinks(path);
        if (!os::canWriteInPlace(target)) {
            return std::nullopt;
        }
        // Must run before the new file is written, whose own name would match too.
        removeLeftoversBeside(target);
        os::NewFile made = os::writeNewFileBeside(target, text);
        if (made.status == os::NewFileStatus::Written) {
            return PendingFile(std::move(target), std::move(made.path), std::string(text));
        }
        // A closed folder: the file can still take its new content where it is.
        if (made.status == os::NewFileStatus::Refused && os::isRegularFile(target)) {
            return PendingFile(std::move(target), {}, std::string(text));
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool PendingFile::commit() noexcept {
    if (!pending_) {
        return false;
    }
    // Cleared before the attempt, so a second commit returns false even if the first failed.
    pending_ = false;
    if (temporary_.empty()) {
        return os::rewriteInPlace(target_, text_);
    }
    switch (os::replaceFile(temporary_, target_)) {
    case os::ReplaceStatus::Replaced:
        temporary_.clear();
        return true;
    // temporary_ stays set here, so the destructor removes the unused file even when the rewrite
    // succeeds.
    case os::ReplaceStatus::Refused:
        // The file may be written but not replaced (another's file in a folder with the sticky bit).
        return os::isRegularFile(target_) && os::rewriteInPlace(target_, text_);
    case os::ReplaceStatus::Failed:
        break;
    }
    return false; // the destructor removes the temporary file
}

bool writeFileAtomically(const fs::path& path, std::string_view text) noexcept {
    std::optional<PendingFile> pending = PendingFile::prepare(path, text);
    return pending && pending->commit();
}

void removeLeftoverFiles(const fs::path& path) noexcept {
    try {
        removeLeftoversBeside(os::followLinks(path));
    } catch (const std::exception&) {
        // What cannot be listed or removed stays; it does no harm but take room.
    }
}

} // namespace brindle
