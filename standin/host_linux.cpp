#include "standin/host.hpp"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

extern "C" {
// Default visibility keeps the symbol exported even in a build that hides symbols.
__attribute__((visibility("default"))) std::uintptr_t hostImageBase = 0;
}

namespace standin::host {

std::size_t pageSize() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void* mapImage(std::size_t size) {
    void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not null, which callers test for.
    return region == MAP_FAILED ? nullptr : region;
}

bool makeExecutable(void* image, std::size_t size) {
    return mprotect(image, size, PROT_READ | PROT_EXEC) == 0;
}

void unmapImage(void* image, std::size_t size) {
    munmap(image, size);
}

std::string narrowPath(const std::filesystem::path& path) {
    return path.native();
}

std::filesystem::path pathFromNarrow(const std::string& text) {
    return std::filesystem::path(text);
}

bool loadBrindle(const std::string& path, std::string& error) {
    if (dlopen(path.c_str(), RTLD_NOW) != nullptr) {
        return true;
    }
    // dlerror may return null, which a std::string can't be built from.
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "unknown error";
    return false;
}

void syncPointer(GLFWwindow*) {
    // Returns once the X server has handled all earlier requests; False keeps pending events
    // queued.
    XSync(glfwGetX11Display(), False);
}

} // namespace standin::host
