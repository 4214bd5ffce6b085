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

// Whether path names a regular file, links followed.
[[nodiscard]] bool isRegularFile(const std::filesystem::path& path) noexcept;

// Whether the file at path may be rewritten in place: true when nothing is there, or when it is a
// regular file this process can open for writing. Changes nothing.
[[nodiscard]] bool canWriteInPlace(const std::filesystem::path& path) noexcept;

// Creates a new file beside target, exclusively and never through a link, under a name nobody can
// predict, and writes text into it (text mode). Its path, or nothing when it could not be created
// or written; nothing is then left behind.
[[nodiscard]] std::optional<std::filesystem::path> writeNewFileBeside(const std::filesystem::path& target,
                                                                      std::string_view text);

} // namespace brindle::os
