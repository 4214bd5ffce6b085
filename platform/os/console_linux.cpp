#include "platform/os/console.hpp"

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

bool setConsoleOutputMode(std::uint32_t) {
    return true;
}

} // namespace brindle::os
