// The files Brindle reads and rewrites. Only a regular file, or a link to one, counts as a file:
// a FIFO or a device at a file's name must never block start-up or feed it without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brindle::os {

enum class ReadStatus {
    Read,
    Missing,  // nothing at the name (a dangling link included)
    NotAFile, // a directory, FIFO, device or socket
    TooLarge, // more than the bytes asked for
    Failed,   // there, but it cannot be opened or read
};

struct FileText {
    ReadStatus status = ReadStatus::Missing;
    std::string text; // the whole file when status is Read
};

// Reads the whole regular file at path, links followed, when it holds at most maxBytes. Opening it
// never blocks. Throws only std::bad_alloc.
[[nodiscard]] FileText readFile(const std::filesystem::path& path, std::size_t maxBytes);

// A name by which a library that opens files itself (the image decoder) reaches the regular file at
// path, and only that: the file is held open from the test on, so that what the library opens cannot
// have become a FIFO or a device in between. path is a narrow name as the C library takes it.
class RegularFileName {
  public:
    // Nothing when path is no regular file (links followed): a FIFO, a device, a folder, nothing.
    [[nodiscard]] static std::optional<RegularFileName> of(const std::string& path);

    RegularFileName(RegularFileName&& other) noexcept;
    RegularFileName& operator=(RegularFileName&&) = delete;
    ~RegularFileName();

    [[nodiscard]] const std::string& name() const { return name_; }

  private:
    RegularFileName(int held, std::string name);

    int held_ = -1; // the open file, where the system needs one held
    std::string name_;
};

// Whether path names a regular file, links followed.
[[nodiscard]] bool isRegularFile(const std::filesystem::path& path) noexcept;

// Whether the file at path may be rewritten in place: true when nothing is there, or when it is a
// regular file this process can open for writing. Changes nothing.
[[nodiscard]] bool canWriteInPlace(const std::filesystem::path& path) noexcept;

// The file that a rewrite of path replaces: path itself, or for a link the file at the end of its
// chain (for a dangling link, the file it would name). path when that cannot be told.
[[nodiscard]] std::filesystem::path followLinks(const std::filesystem::path& path);

enum class NewFileStatus {
    Written,
    Refused, // the folder takes no new file from this process
    Failed,  // anything else: a missing folder, a full disk
};

struct NewFile {
    NewFileStatus status = NewFileStatus::Failed;
    std::filesystem::path path; // the new file when status is Written

    explicit operator bool() const { return status == NewFileStatus::Written; }
    const std::filesystem::path& operator*() const { return path; }
    const std::filesystem::path* operator->() const { return &path; }
};

// Creates a new file beside target, exclusively and never through a link, under a name nobody can
// predict, and writes text into it (text mode). It gets target's permission bits when target is a
// file. Nothing is left behind unless the result is Written.
[[nodiscard]] NewFile writeNewFileBeside(const std::filesystem::path& target, std::string_view text);

// The files writeNewFileBeside makes are named after the target: "<target>.<32 hex digits>.tmp".
inline constexpr std::size_t newFileRandomDigits = 32;

// Whether name is one that writeNewFileBeside gives its files beside a target named targetName.
[[nodiscard]] constexpr bool isNewFileName(std::string_view targetName, std::string_view name) noexcept {
    constexpr std::string_view end = ".tmp";
    if (name.size() != targetName.size() + 1 + newFileRandomDigits + end.size() ||
        !name.starts_with(targetName) || name[targetName.size()] != '.' || !name.ends_with(end)) {
        return false;
    }
    for (const char c : name.substr(targetName.size() + 1, newFileRandomDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

enum class ReplaceStatus {
    Replaced,
    Refused, // the folder or the old file does not let this process replace it
    Failed,
};

// Puts the file at from in target's place in one step; from is then gone. On failure both stay.
[[nodiscard]] ReplaceStatus replaceFile(const std::filesystem::path& from,
                                        const std::filesystem::path& target) noexcept;

// Writes text over the regular file at path (text mode), keeping the file itself, its links and its
// permissions. Not safe against a crash midway: only for a file that cannot be replaced.
[[nodiscard]] bool rewriteInPlace(const std::filesystem::path& path, std::string_view text) noexcept;

} // namespace brindle::os
