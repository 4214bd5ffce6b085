// Replacing a file's whole content so that a crash mid-write never leaves it truncated.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace brindle {

// A file's new content, written to a temporary file beside it and put in place by commit. Until
// then the file keeps its old content; an uncommitted temporary file is removed.
class PendingFile {
  public:
    // Nothing when the file cannot be written: it exists and this process may not write it (a
    // rename would replace it all the same), or the temporary file cannot be created or written.
    [[nodiscard]] static std::optional<PendingFile> prepare(const std::filesystem::path& path,
                                                            std::string_view text) noexcept;

    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    ~PendingFile();

    // Renames the temporary file over the file. False when that fails; the file is then unchanged.
    [[nodiscard]] bool commit() noexcept;

  private:
    PendingFile(std::filesystem::path path, std::filesystem::path temporary);

    std::filesystem::path path_;
    std::filesystem::path temporary_; // empty once committed or moved from
};

// prepare and commit in one. False when the file could not be replaced; it is then left as it was.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) noexcept;

} // namespace brindle
