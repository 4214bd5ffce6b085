/*
 * Answers from the dynamic linker's own records: one function walks the loaded objects and matches
 * their paths as text, the other has dlopen look a library up without loading it.
 */
#include "loaded_objects.hpp"

#include <dlfcn.h>
#include <link.h>

namespace loader_test {

std::vector<std::string> objectsLoadedFrom(const std::filesystem::path& folder) {
    struct Found {
        std::string here;
        std::vector<std::string> paths;
    } found{folder.string() + "/", {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& f = *static_cast<Found*>(data);
            const std::string full = std::filesystem::path(info->dlpi_name == nullptr ? "" : info->dlpi_name)
                                         .lexically_normal()
                                         .string();
            if (full.starts_with(f.here)) {
                f.paths.push_back(full.substr(f.here.size()));
            }
            // Any other value would end the walk early.
            return 0;
        },
        &found);
    return found.paths;
}

void* loadedLibraryAt(const std::filesystem::path& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle); // the reference RTLD_NOLOAD took
    }
    return handle;
}

} // namespace loader_test
