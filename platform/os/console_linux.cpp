/*
 * Gives fixed answers except for standard input, whose descriptor is queried.
 */
#include "platform/os/console.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace brindle::os {

bool allocateConsole() {
    return false;
}

bool reopenStandardOutput() {
    return true;
}

bool reopenStandardInput() {
    return true;
}

bool hasStandardInput() {
    // F_GETFD fails on a closed descriptor and changes nothing.
    return fcntl(STDIN_FILENO, F_GETFD) != -1;
}

bool setConsoleOutputMode(std::uint32_t) {
    return true;
}

} // namespace brindle::os
