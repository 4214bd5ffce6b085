// A test mod, built from Brindle's public header alone: while Brindle loads it, it asks getFuncAddr
// for known, unknown and out-of-range ids and reports each answer to the host program.
#include "core/api/brindle.hpp"

#include <climits>
#include <string>

extern "C" void recordFunctionAddress(int id, void* address);

BRINDLE_MOD_EXPORT void setModID(const std::string&) {
    for (const int id : {0, 1, 215, 322, 833, 833, 2, 834, -1, INT_MIN}) {
        recordFunctionAddress(id, getFuncAddr(id));
    }
}
