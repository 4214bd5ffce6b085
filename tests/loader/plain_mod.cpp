// A test mod without setModID; also serves as an external DLL.
#include "core/api/brindle.hpp"

BRINDLE_MOD_EXPORT int plainModAnswer() {
    return 42;
}
