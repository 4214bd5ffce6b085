// The one game version whose addresses Brindle knows: every offset from gameBase is of this version.
#pragma once

#include <string_view>

namespace brindle {

inline constexpr std::string_view karstwellVersion = "0.2.1.4";

} // namespace brindle
