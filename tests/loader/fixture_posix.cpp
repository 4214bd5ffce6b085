// The fixture's permissions and small disks on Linux: an unprivileged user and a tmpfs of its own.
#include "fixture.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace loader_test {

// Linux can remove the file of a loaded library while its mapping stays valid.
void releaseLoadedLibraries(const std::filesystem::path&) {}

namespace {

// Used as the group id as well as the user id.
constexpr uid_t nobody = 65534;

bool asRoot() {
    return geteuid() == 0;
}

} // namespace

void handWorkingDirectoryToUnprivileged() {
    // Without root, the files the test made already belong to the user who will run the child.
    if (!asRoot()) {
        return;
    }
    const std::filesystem::path here = std::filesystem::current_path();
    ASSERT_EQ(chown(here.c_str(), nobody, nobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(here)) {
        // lchown changes a link itself. chown would follow it, and would fail on a dangling one.
        ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
    }
}

// Sets the whole mode of this one path, so a mode chosen earlier for it is lost, while files
// inside a folder keep theirs.
void makeReadOnly(const std::filesystem::path& path) {
    const bool folder = std::filesystem::is_directory(path);
    if (asRoot()) {
        // Owned by root, readable (and for a folder, searchable) by everyone else.
        ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
        ASSERT_EQ(chmod(path.c_str(), folder ? 0755 : 0644), 0);
    } else {
        ASSERT_EQ(chmod(path.c_str(), folder ? 0555 : 0444), 0);
    }
}

bool inUnprivilegedChild(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once setuid has given up root, setgid would no longer be
        // permitted.
        if (asRoot() && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        // _exit leaves without running static destructors or flushing stdio buffers copied from
        // the parent. Only the exit status gets back, so an expectation that fails in the child is
        // not recorded in the parent.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as false, as does one that could not change its user
    // (status 2).
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

constexpr std::size_t page = 4096; // tmpfs counts its room in pages of this size

} // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes);
    // On failure mounted_ stays false, so the destructor unmounts nothing; errno is read at once,
    // before another call can change it.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        whyNot_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fillLeaving(int freePages) {
    const std::filesystem::path filler = folder_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string chunk(page, 'x');
    std::size_t written = 0;
    // Writes until the file system refuses more. A write may be cut short, so the bytes actually
    // taken are added up.
    for (;;) {
        const ssize_t got = ::write(fd, chunk.data(), chunk.size());
        if (got <= 0) {
            break;
        }
        written += static_cast<std::size_t>(got);
    }
    // Rounds up to whole pages. If 15 pages were filled and 2 are to be free, the file is cut to
    // 13 * 4096 = 53248 bytes.
    const std::size_t pages = (written + page - 1) / page;
    ASSERT_GE(pages, static_cast<std::size_t>(freePages));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>((pages - static_cast<std::size_t>(freePages)) * page)), 0);
    ::close(fd);
}

// Deleting the filler returns its pages, as fillLeaving has closed its descriptor. A missing
// filler is no error.
void SmallDisk::release() {
    std::filesystem::remove(folder_ / "filler");
}

} // namespace loader_test
