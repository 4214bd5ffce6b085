#include "platform/os/type_name.hpp"

#if !defined(_MSC_VER)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace brindle::os {

std::string className(const std::type_info& type) {
#if defined(_MSC_VER)
    // Microsoft's type information already carries the game's form.
    return type.name();
#else
    // mingw's g++ keeps mangled names, as on Linux.
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return "class " + std::string(status == 0 && name ? name.get() : type.name());
#endif
}

} // namespace brindle::os
