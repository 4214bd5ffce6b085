#include "platform/os/file.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace brindle::os {
namespace {

// Four 32-bit draws give 32 hex digits, lowest four bits first: a draw of 0x1234ABCD becomes
// "dcba4321".
std::optional<std::string> randomSuffix() {
    try {
        // libstdc++ and the Microsoft library take this from the system's cryptographic generator.
        std::random_device random;
        static constexpr char hex[] = "0123456789abcdef";
        std::string suffix;
        for (int i = 0; i < 4; ++i) {
            const unsigned bits = random();
            for (int shift = 0; shift < 32; shift += 4) {
                suffix.push_back(hex[(bits >> shift) & 0xF]);
            }
        }
        return suffix;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 20));
        const int got = _write(fd, text.data(), chunk);
        if (got <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(got));
    }
    return true;
}

} // namespace

FileText readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, which may also be set for a missing file and would turn Missing into
    // Failed.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {ReadStatus::Missing, {}};
    }
    if (ec) {
        return {ReadStatus::Failed, {}};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {ReadStatus::NotAFile, {}};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {ReadStatus::Failed, {}};
    }
    FileText file{ReadStatus::Read, {}};
    char buffer[1 << 14];
    // The last block usually comes up short and fails the stream, yet gcount still holds its
    // bytes: 20000 bytes arrive as 16384, then 3616, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        file.text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (file.text.size() > maxBytes) {
            return {ReadStatus::TooLarge, {}};
        }
    }
    // Reaching the end sets eofbit and failbit only; badbit means a real read error.
    if (in.bad()) {
        return {ReadStatus::Failed, {}};
    }
    return file;
}

RegularFileName::RegularFileName(int held, std::string name) : held_(held), name_(std::move(name)) {}

RegularFileName::RegularFileName(RegularFileName&& other) noexcept
    : held_(std::exchange(other.held_, -1)), name_(std::move(other.name_)) {}

RegularFileName::~RegularFileName() = default;

// No FIFO or device can stand at a name in a folder here; the narrow name is taken as the C
// library takes it, in the ANSI code page.
std::optional<RegularFileName> RegularFileName::of(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    return RegularFileName(-1, path);
}

bool isRegularFile(const std::filesystem::path& path) noexcept {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool canWriteInPlace(const std::filesystem::path& path) noexcept {
    if (!isRegularFile(path)) {
        std::error_code ec;
        return !std::filesystem::exists(path, ec) && !ec;
    }
    int fd = -1;
    // Without _O_CREAT or _O_TRUNC this open leaves the contents alone.
    if (_wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0) {
        return false;
    }
    _close(fd);
    return true;
}

std::filesystem::path followLinks(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // Opened through the link (no access asked), the system names the file it reached.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path; // a dangling link is replaced like a file
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    if (length >= name.size()) {
        name.resize(length);
        length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= name.size()) {
        return path;
    }
    name.resize(length);
    return std::filesystem::path(name);
}

// The new file takes its attributes and security from the folder; replaceFile gives it the old
// file's.
NewFile writeNewFileBeside(const std::filesystem::path& target, std::string_view text) {
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::optional<std::string> suffix = randomSuffix();
        if (!suffix) {
            return {};
        }
        std::filesystem::path temporary = target;
        temporary += "." + *suffix + ".tmp";
        int fd = -1;
        // _O_EXCL fails on anything already at the name, a link included.
        const errno_t opened =
            _wsopen_s(&fd, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT | _O_NOINHERIT,
                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (opened == EEXIST) {
            continue;
        }
        if (opened != 0) {
            return {opened == EACCES ? NewFileStatus::Refused : NewFileStatus::Failed, {}};
        }
        const bool written = writeAll(fd, text);
        if (_close(fd) != 0 || !written) {
            _wunlink(temporary.c_str());
            return {};
        }
        return {NewFileStatus::Written, std::move(temporary)};
    }
    return {};
}

ReplaceStatus replaceFile(const std::filesystem::path& from, const std::filesystem::path& target) noexcept {
    // The system's replacement keeps the old file's security and other streams on the new one; where
    // it fails (no old file, or one it cannot take over) a plain move over the old file follows. The
    // old file's attributes are set again, in case neither carried them over.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool replaced =
        ReplaceFileW(target.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr) ||
        MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        return GetLastError() == ERROR_ACCESS_DENIED ? ReplaceStatus::Refused : ReplaceStatus::Failed;
    }
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0) {
        SetFileAttributesW(target.c_str(), attributes & kept);
    }
    return ReplaceStatus::Replaced;
}

bool rewriteInPlace(const std::filesystem::path& path, std::string_view text) noexcept {
    if (!isRegularFile(path)) {
        return false;
    }
    int fd = -1;
    if (_wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_TEXT | _O_NOINHERIT, _SH_DENYNO, 0) != 0) {
        return false;
    }
    // Written over the old content, then cut where the new content ends.
    bool written = writeAll(fd, text);
    const long end = written ? _tell(fd) : -1;
    written = written && end >= 0 && _chsize(fd, end) == 0;
    return _close(fd) == 0 && written;
}

} // namespace brindle::os
