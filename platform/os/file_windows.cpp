/*
 * Answers whether a path can be read or rewritten, reads a file up to a size limit, and writes
 * text to a newly created neighbour of a target. Questions go through the standard filesystem
 * library, while opens for writing use C runtime descriptors, which offer exclusive creation and
 * sharing modes. Writing draws a random suffix, creates the file, fills it and returns its path
 * only after a successful close; the target itself stays untouched.
 */
#include "platform/os/file.hpp"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>
#include <random>
#include <system_error>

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

std::optional<std::filesystem::path> writeNewFileBeside(const std::filesystem::path& target,
                                                        std::string_view text) {
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::optional<std::string> suffix = randomSuffix();
        if (!suffix) {
            return std::nullopt;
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
            return std::nullopt;
        }
        bool written = true;
        while (written && !text.empty()) {
            // _write takes an unsigned count and returns an int, so large texts go in pieces of at
            // most 1 MiB.
            const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 20));
            const int got = _write(fd, text.data(), chunk);
            written = got > 0;
            if (written) {
                text.remove_prefix(static_cast<std::size_t>(got));
            }
        }
        // The close comes first even after a failed write, because Windows would refuse to delete
        // the file while this descriptor holds it.
        if (_close(fd) != 0 || !written) {
            _wunlink(temporary.c_str());
            return std::nullopt;
        }
        return temporary;
    }
    return std::nullopt;
}

} // namespace brindle::os
