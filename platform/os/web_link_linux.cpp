#include "platform/os/web_link.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

extern char** environ;

namespace brindle::os {

namespace {

constexpr const char* opener = "xdg-open";

// The opener's path from PATH, found before forking (the search allocates); empty when it is missing.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return {};
    }
    const std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end == start ? "." : dirs.substr(start, end - start);
        const std::string candidate = dir + "/" + opener;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

void openWebLink(const char* address) noexcept {
    try {
        const std::string program = findOpener();
        if (program.empty()) {
            return;
        }
        char* const argv[] = {const_cast<char*>(opener), const_cast<char*>(address), nullptr};
        // No shell: the address is the opener's only argument. The opener runs in a grandchild, so it
        // is never left behind as a zombie of the game; only the short-lived child is waited for.
        const pid_t child = fork();
        if (child == 0) {
            if (fork() == 0) {
                execve(program.c_str(), argv, environ);
            }
            _exit(0);
        }
        if (child > 0) {
            int status = 0;
            (void)waitpid(child, &status, 0);
        }
    } catch (...) {
        // Finding the opener can only run out of memory; the link then stays closed.
    }
}

} // namespace brindle::os
