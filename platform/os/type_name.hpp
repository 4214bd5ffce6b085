// The run-time class name of a type, in the form the game's own classes carry ("class gui::Button"),
// whichever compiler's type information it comes from.
#pragma once

#include <string>
#include <typeinfo>

namespace brindle::os {

[[nodiscard]] std::string className(const std::type_info& type);

} // namespace brindle::os
