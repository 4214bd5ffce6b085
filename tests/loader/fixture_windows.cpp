// The fixture's permissions and small disks on Windows, where neither exists: the tests that need
// them skip before they get here.
#include "fixture.hpp"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace loader_test {

void releaseLoadedLibraries(const std::filesystem::path& folder) {
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        return;
    }
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    const std::string here = folder.lexically_normal().string() + "\\";
    for (HMODULE module : modules) {
        char name[MAX_PATH * 4] = {};
        const DWORD length = GetModuleFileNameA(module, name, sizeof name);
        if (length == 0 || length == sizeof name || _strnicmp(name, here.c_str(), here.size()) != 0) {
            continue;
        }
        // Once for each time it was loaded: a module no longer loaded is refused.
        for (int reference = 0; reference < 64 && FreeLibrary(module); ++reference) {
        }
    }
}

void handWorkingDirectoryToUnprivileged() {}

void makeReadOnly(const std::filesystem::path& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
}

bool inUnprivilegedChild(const std::function<bool()>& body) {
    return body();
}

SmallDisk::SmallDisk(const std::filesystem::path& folder, std::size_t) : folder_(folder) {
    std::filesystem::create_directories(folder);
    whyNot_ = "Windows has no tmpfs to mount";
}

SmallDisk::~SmallDisk() = default;

void SmallDisk::fillLeaving(int) {}

void SmallDisk::release() {}

} // namespace loader_test
