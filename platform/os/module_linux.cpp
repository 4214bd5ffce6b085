#include "platform/os/module.hpp"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace brindle::os {
namespace {

// Mods carry unresolved references to Brindle's exports. When the host opened Brindle with
// RTLD_LOCAL those would not be visible to them, so Brindle's own object joins the global scope
// before the first library is loaded. The handle is kept: Brindle is never unloaded anyway.
void promoteSelfToGlobalScope() {
    static std::once_flag once;
    std::call_once(once, [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&promoteSelfToGlobalScope), &info) != 0 &&
            info.dli_fname != nullptr) {
            dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
        }
    });
}

std::string_view fileNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string mainProgramPath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

struct ModuleSearch {
    const std::string* name;
    bool byPath;
    std::string mainPath;
    bool found = false;
};

int matchModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& search = *static_cast<ModuleSearch*>(data);
    // The main program is listed with an empty name.
    std::string objectPath =
        info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' ? info->dlpi_name : search.mainPath;
    if (objectPath.empty()) {
        return 0;
    }
    search.found =
        search.byPath ? samePath(objectPath, *search.name) : fileNameOf(objectPath) == *search.name;
    return search.found ? 1 : 0;
}

int mainProgramBase(dl_phdr_info* info, std::size_t, void* data) {
    // The first object listed is the main program; its image starts at its lowest loaded segment.
    std::uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest) {
            lowest = info->dlpi_phdr[i].p_vaddr;
        }
    }
    *static_cast<std::uintptr_t*>(data) = info->dlpi_addr + (lowest == UINTPTR_MAX ? 0 : lowest);
    return 1;
}

// The same test as isRegularFile, without building a std::filesystem::path (which splits the text
// into components) once per library.
bool regularFileAt(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A "." component names the folder it stands in, so dropping it names the same file. The system's
// loader compares each new name with the name of every library loaded so far, and the "./" of
// "./mods" would lengthen every one of those comparisons.
void dropDotComponents(std::string& name) {
    std::size_t at = 0;
    while ((at = name.find("/./", at)) != std::string::npos) {
        name.erase(at, 2);
    }
}

// The working directory; empty where the system cannot say. Where it does not fit the buffer, the
// library function answers.
std::string workingDirectory() {
    std::array<char, PATH_MAX> directory{};
    if (::getcwd(directory.data(), directory.size()) != nullptr) {
        return directory.data();
    }
    std::error_code ec;
    auto longer = std::filesystem::current_path(ec);
    return ec ? std::string() : longer.string();
}

// The directory of the outermost LibraryBatch on this thread, null outside one. Nothing
// thread-local may have a destructor: the C library would register it under the dynamic loader's
// lock, which start-up holds.
thread_local const std::string* batchDirectory = nullptr;

// dlopen takes a relative name it has seen before for the library loaded then, even from another
// working directory; the system's own loader tells libraries apart by full path. A relative path
// is joined to the working directory as std::filesystem::absolute joins it, but without that
// function's path objects; where the directory cannot be had, the name is passed as it was given.
std::string absoluteName(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::string full = batchDirectory != nullptr ? *batchDirectory : workingDirectory();
    if (full.empty()) {
        return path;
    }
    if (full.back() != '/') {
        full += '/';
    }
    full += path;
    dropDotComponents(full);
    return full;
}

} // namespace

LibraryBatch::LibraryBatch() {
    if (batchDirectory == nullptr) {
        directory_ = workingDirectory();
        batchDirectory = &directory_;
        outermost_ = true;
    }
}

LibraryBatch::~LibraryBatch() {
    if (outermost_) {
        batchDirectory = nullptr;
    }
}

void* loadLibrary(const std::string& path) {
    // A path that names no regular file cannot be a library; dlopen would block on a FIFO.
    const std::string name = absoluteName(path);
    if (path.find('/') != std::string::npos && !regularFileAt(name)) {
        return nullptr;
    }
    promoteSelfToGlobalScope();
    return dlopen(name.c_str(), RTLD_NOW);
}

void* findSymbol(void* module, const char* name) {
    return module == nullptr ? nullptr : dlsym(module, name);
}

bool isModuleLoaded(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    ModuleSearch search{&name, name.find('/') != std::string::npos, mainProgramPath()};
    dl_iterate_phdr(&matchModule, &search);
    return search.found;
}

std::uintptr_t mainModuleBase() {
    if (void* exported = dlsym(RTLD_DEFAULT, hostImageBaseSymbol)) {
        return *static_cast<const std::uintptr_t*>(exported);
    }
    std::uintptr_t base = 0;
    dl_iterate_phdr(&mainProgramBase, &base);
    return base;
}

} // namespace brindle::os
