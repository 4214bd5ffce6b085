/*
 * Answers from the process's module list: one function filters all module paths by a folder
 * prefix, the other looks a single path up. Paths are made absolute first, because the system
 * reports modules by full path.
 */
#include "loaded_objects.hpp"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cctype>

namespace loader_test {

namespace {

std::string lowered(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::vector<std::string> objectsLoadedFrom(const std::filesystem::path& folder) {
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        return {};
    }
    // The call reports the bytes needed for all modules, which may exceed the buffer: 80 bytes of
    // 8-byte handles keep 10 entries.
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    // The system lists modules in the order it loaded them; names are compared as it compares them.
    const std::string here = lowered(std::filesystem::absolute(folder).lexically_normal().string() + "\\");
    std::vector<std::string> paths;
    for (HMODULE module : modules) {
        char name[MAX_PATH * 4] = {};
        const DWORD length = GetModuleFileNameA(module, name, sizeof name);
        // A length equal to the buffer size means the name was cut off.
        if (length == 0 || length == sizeof name) {
            continue;
        }
        const std::string full = std::filesystem::path(name).lexically_normal().string();
        if (lowered(full).starts_with(here)) {
            // Lowering keeps the length, so the prefix size also fits the original spelling.
            std::string relative = full.substr(here.size());
            std::ranges::replace(relative, '\\', '/');
            paths.push_back(relative);
        }
    }
    return paths;
}

void* loadedLibraryAt(const std::filesystem::path& path) {
    return GetModuleHandleA(std::filesystem::absolute(path).lexically_normal().string().c_str());
}

} // namespace loader_test
