// Replacing a file's whole content so that a crash mid-write never leaves it truncated.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

// A file's new content, written to a temporary file beside it and put in place by commit. Until
// then the file keeps its old content; an uncommitted temporary file is removed. A link stays a
// link: the file it names is the one replaced, and the new file has the old one's permissions.
// Where the folder takes no new file but the file itself may be written, commit rewrites it in
// place instead (the one case a crash midway can spoil it).
class PendingFile {
  public:
    // Nothing when the file cannot be written: it exists and this process may not write it (a
    // rename would replace it all the same), or the new content cannot be stored beside it.
    [[nodiscard]] static std::optional<PendingFile> prepare(const std::filesystem::path& path,
                                                            std::string_view text) noexcept;

    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    ~PendingFile();

    // Puts the new content in place. False when that fails; the file is then unchanged, unless it
    // was being rewritten in place.
    [[nodiscard]] bool commit() noexcept;

  private:
    PendingFile(std::filesystem::path target, std::filesystem::path temporary, std::string text);

    std::filesystem::path target_;    // the file replaced: path, or the file its links lead to
    std::filesystem::path temporary_; // empty once committed or moved from, or when rewriting in place
    std::string text_;
    bool pending_ = true;
};

// prepare and commit in one. False when the file could not be replaced; it is then left as it was.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) noexcept;

// Removes the temporary files beside path (or beside the file its links lead to) that a process
// ended midway through a write left behind; only names of PendingFile's own making are touched.
void removeLeftoverFiles(const std::filesystem::path& path) noexcept;

} // namespace brindle
