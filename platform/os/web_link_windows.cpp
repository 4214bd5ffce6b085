#include "platform/os/web_link.hpp"

#include <cstdlib>
#include <string>

namespace brindle::os {

void openWebLink(const char* address) noexcept {
    try {
        // The shell's start command opens the address with the default browser.
        const std::string command = std::string("cmd /c start ") + address;
        (void)std::system(command.c_str());
    } catch (...) {
        // Building the command line can only run out of memory; the link then stays closed.
    }
}

} // namespace brindle::os
