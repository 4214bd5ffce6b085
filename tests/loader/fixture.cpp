#include "fixture.hpp"

#include "core/dll_loading.hpp"
#include "core/load_order.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace loader_test {

std::vector<std::string> probes;
std::vector<SetModIdCall> setModIdCalls;

void resetLoaderState() {
    brindle::modRegistry.clear();
    brindle::loadedMods.clear();
    brindle::criticalErrors.clear();
    brindle::loadWarnings.clear();
    brindle::criticalErrorCount = 0;
    brindle::warningCount = 0;
    brindle::selectedMods.clear();
    brindle::loadOrder.clear();
    brindle::modDlls.clear();
    brindle::loadedDlls.clear();
    probes.clear();
    setModIdCalls.clear();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

constexpr uid_t nobody = 65534;

bool asRoot() {
    return geteuid() == 0;
}

} // namespace

void handWorkingDirectoryToUnprivileged() {
    if (!asRoot()) {
        return;
    }
    const std::filesystem::path here = std::filesystem::current_path();
    ASSERT_EQ(chown(here.c_str(), nobody, nobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(here)) {
        ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
    }
}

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
        if (asRoot() && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

constexpr std::size_t page = 4096; // tmpfs counts its room in pages of this size

} // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes);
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
    for (;;) {
        const ssize_t got = ::write(fd, chunk.data(), chunk.size());
        if (got <= 0) {
            break;
        }
        written += static_cast<std::size_t>(got);
    }
    const std::size_t pages = (written + page - 1) / page;
    ASSERT_GE(pages, static_cast<std::size_t>(freePages));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>((pages - static_cast<std::size_t>(freePages)) * page)), 0);
    ::close(fd);
}

void SmallDisk::release() {
    std::filesystem::remove(folder_ / "filler");
}

void LoaderTest::SetUp() {
    resetLoaderState();
    previousDirectory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-loader-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void LoaderTest::TearDown() {
    std::filesystem::current_path(previousDirectory_);
    // Folders a test made read-only must be writable again to be removed (when not root).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
    }
    std::filesystem::remove_all(directory_);
    resetLoaderState();
}

void LoaderTest::addMod(const std::string& folder, const nlohmann::json& overrides,
                        const std::optional<std::filesystem::path>& library) {
    nlohmann::json manifest = {
        {"id", folder},        {"name", folder + " name"},
        {"author", "someone"}, {"description", "a mod"},
        {"version", "1.0"},    {"gameVersion", "0.2.1.4"},
        {"modDLL", "mod.dll"}, {"dependencies", nlohmann::json::object()},
    };
    if (overrides.is_object()) {
        manifest.merge_patch(overrides);
    }
    const std::filesystem::path dir = std::filesystem::path("mods") / folder;
    writeFile(dir / "info.json5", manifest.dump());
    if (library) {
        std::filesystem::copy_file(*library, dir / "mod.dll");
    }
}

} // namespace loader_test

// The test mod calls these through the program's dynamic symbol table.
extern "C" __attribute__((visibility("default"))) const std::vector<std::string>& loaderTestProbes() {
    return loader_test::probes;
}

extern "C" __attribute__((visibility("default"))) void
loaderTestRecord(const std::string* id, const loader_test::Observation& seen) {
    const auto found = brindle::modRegistry.find(*id);
    void* handle = found == brindle::modRegistry.end() ? nullptr : found->second.handle;
    loader_test::setModIdCalls.push_back({id, *id, handle, seen});
}
