// A test mod whose setModID throws: a plain int for an id ending in "int", a std::exception
// for any other id.
#include "core/api/brindle.hpp"

#include <stdexcept>
#include <string>

BRINDLE_MOD_EXPORT void setModID(const std::string& id) {
    if (id.ends_with("int")) {
        throw 7;
    }
    throw std::runtime_error("setModID of " + id);
}
