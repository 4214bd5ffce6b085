// The floor of start-up inside the stand-in: a library the game loads in Brindle's place that does
// nothing but load the libraries listed in "libraries.txt" (one path a line, in that order) and
// hand each its folder's name through setModID, as a loader without scan, lists or order would.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using SetModId = void (*)(const std::string&);

std::string folderName(const std::string& path) {
    const auto file = path.rfind('/');
    const auto folder =
        file == std::string::npos || file == 0 ? std::string::npos : path.rfind('/', file - 1);
    return folder == std::string::npos ? std::string() : path.substr(folder + 1, file - folder - 1);
}

__attribute__((constructor)) void loadListedLibraries() {
    std::ifstream list("libraries.txt");
    for (std::string path; std::getline(list, path);) {
        void* module = dlopen(path.c_str(), RTLD_NOW);
        if (module == nullptr) {
            std::fprintf(stderr, "bench_floor_loader: %s\n", dlerror());
            continue;
        }
        if (auto* setModId = reinterpret_cast<SetModId>(dlsym(module, "setModID"))) {
            // The id lives as long as the process, as Brindle's load order does.
            setModId(*new std::string(folderName(path)));
        }
    }
}

} // namespace
