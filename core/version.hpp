// Dotted version texts ("1.2.10"), compared numerically piece by piece. The comparison itself is
// the export versionCompare of core/api/brindle.hpp.
#pragma once

#include "core/api/brindle.hpp"

#include <string>
#include <vector>

namespace brindle {

// Cuts text at every '.'; an empty text gives no piece and a final '.' adds none.
std::vector<std::string> splitVersion(const std::string& text);

} // namespace brindle
