#include "platform/os/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace brindle::os {

// g++ keeps mangled names; the game's compiler spells "class " and the qualified name.
std::string className(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return "class " + std::string(status == 0 && name ? name.get() : type.name());
}

} // namespace brindle::os
