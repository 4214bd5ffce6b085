// Where Brindle's own images lie in the game folder, and their names.
#pragma once

namespace brindle::assets {

inline constexpr const char* folder = "assets/modloader";

inline constexpr const char* noIcon = "no_icon.png";
inline constexpr const char* closeCross = "X.png";
inline constexpr const char* criticalErrorBadge = "critical-error.png";
inline constexpr const char* warningBadge = "warning.png";
inline constexpr const char* digitAtlas = "numbers.png";

} // namespace brindle::assets
