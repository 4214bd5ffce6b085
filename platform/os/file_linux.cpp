#include "platform/os/file.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace brindle::os {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    void release() { fd_ = -1; }
    // Closes now, reporting whether the close succeeded (a write error can surface only here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// 128 random bits as hex, or nothing when the system cannot give them.
std::optional<std::string> randomSuffix() {
    std::array<std::uint8_t, newFileRandomDigits / 2> bits{};
    std::size_t filled = 0;
    while (filled < bits.size()) {
        const ssize_t got = ::getrandom(bits.data() + filled, bits.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string suffix;
    for (const std::uint8_t byte : bits) {
        suffix.push_back(hex[byte >> 4]);
        suffix.push_back(hex[byte & 0xF]);
    }
    return suffix;
}

} // namespace

FileText readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO without a writer cannot hold the open; fstat then refuses it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed, {}};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return {ReadStatus::Failed, {}};
    }
    if (!S_ISREG(status.st_mode)) {
        return {ReadStatus::NotAFile, {}};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytes) {
        return {ReadStatus::TooLarge, {}};
    }
    // The size is only a hint: the file may grow or shrink while it is read.
    FileText file{ReadStatus::Read, {}};
    file.text.resize(size + 1);
    std::size_t length = 0;
    for (;;) {
        if (length == file.text.size()) {
            if (length > maxBytes) {
                return {ReadStatus::TooLarge, {}};
            }
            file.text.resize(std::min(maxBytes + 1, length * 2 + 4096));
        }
        const std::size_t wanted = file.text.size() - length;
        const ssize_t got = ::read(fd.get(), file.text.data() + length, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {ReadStatus::Failed, {}};
        }
        length += static_cast<std::size_t>(got);
        // A short read that reaches the size fstat gave is the end: no second read to learn it.
        if (got == 0 || (static_cast<std::size_t>(got) < wanted && length >= size)) {
            break;
        }
    }
    if (length > maxBytes) {
        return {ReadStatus::TooLarge, {}};
    }
    file.text.resize(length);
    return file;
}

RegularFileName::RegularFileName(int held, std::string name) : held_(held), name_(std::move(name)) {}

RegularFileName::RegularFileName(RegularFileName&& other) noexcept
    : held_(std::exchange(other.held_, -1)), name_(std::move(other.name_)) {}

RegularFileName::~RegularFileName() {
    if (held_ >= 0) {
        ::close(held_);
    }
}

std::optional<RegularFileName> RegularFileName::of(const std::string& path) {
    // Non-blocking, so that a FIFO without a writer cannot hold the open; fstat then refuses it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // The descriptor's own name reopens the very file it holds. Without /proc only the test stands.
    std::string name = "/proc/self/fd/" + std::to_string(fd.get());
    struct stat named {};
    if (::stat(name.c_str(), &named) != 0 || named.st_dev != status.st_dev || named.st_ino != status.st_ino) {
        name = path;
    }
    const int held = fd.get();
    fd.release();
    return RegularFileName(held, std::move(name));
}

bool isRegularFile(const std::filesystem::path& path) noexcept {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool canWriteInPlace(const std::filesystem::path& path) noexcept {
    // Neither created nor truncated: the open only asks whether writing would be allowed.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno == ENOENT;
    }
    struct stat status {};
    return ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode);
}

std::filesystem::path followLinks(const std::filesystem::path& path) {
    // The system's own bound on a chain of links; a longer one (a loop) is left to fail on open.
    constexpr int maxLinks = 40;
    std::filesystem::path current = path;
    for (int hop = 0; hop < maxLinks; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) {
            return path;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

NewFile writeNewFileBeside(const std::filesystem::path& target, std::string_view text) {
    // The old file's permission bits, set before any content is written; a new file gets the usual.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? old.st_mode & 07777 : 0666;
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::optional<std::string> suffix = randomSuffix();
        if (!suffix) {
            return {};
        }
        std::filesystem::path temporary = target;
        temporary += "." + *suffix + ".tmp";
        Descriptor fd(::open(temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode & 0777));
        if (fd.get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return {errno == EACCES || errno == EPERM ? NewFileStatus::Refused : NewFileStatus::Failed, {}};
        }
        // The creation mode went through the umask; the old file's bits are restored exactly.
        const bool kept = !replacing || ::fchmod(fd.get(), mode) == 0;
        const bool written = kept && writeAll(fd.get(), text);
        if (!fd.close() || !written) {
            ::unlink(temporary.c_str());
            return {};
        }
        return {NewFileStatus::Written, std::move(temporary)};
    }
    return {};
}

ReplaceStatus replaceFile(const std::filesystem::path& from, const std::filesystem::path& target) noexcept {
    if (::rename(from.c_str(), target.c_str()) == 0) {
        return ReplaceStatus::Replaced;
    }
    // A folder with the sticky bit lets only the owner of the old file replace it.
    return errno == EACCES || errno == EPERM ? ReplaceStatus::Refused : ReplaceStatus::Failed;
}

bool rewriteInPlace(const std::filesystem::path& path, std::string_view text) noexcept {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // Written over the old content first and cut to length after: a new content no longer than the
    // old one needs no new room on the disk, so a full disk cannot stop it halfway.
    const bool written =
        writeAll(fd.get(), text) && ::ftruncate(fd.get(), static_cast<off_t>(text.size())) == 0;
    return fd.close() && written;
}

} // namespace brindle::os
