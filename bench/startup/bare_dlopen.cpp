// The floor of start-up: a program that only loads the libraries listed in a file, one path a
// line, in that order.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bare_dlopen LIST\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    std::string path;
    int loaded = 0;
    while (std::getline(list, path)) {
        if (dlopen(path.c_str(), RTLD_NOW) == nullptr) {
            std::fprintf(stderr, "bench_bare_dlopen: %s\n", dlerror());
            return 1;
        }
        ++loaded;
    }
    std::printf("%d loaded\n", loaded);
    return 0;
}
