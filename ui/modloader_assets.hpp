// Where Brindle's own images lie in the game folder, and their names. The one list of them: the
// image generator draws one file per name, and assets/CMakeLists.txt reads the folder and the names
// from here, so each line keeps the form `inline constexpr const char* name = "file";`.
#pragma once

namespace brindle::assets {

inline constexpr const char* folder = "assets/modloader";

inline constexpr const char* noIcon = "no_icon.png";
inline constexpr const char* closeCross = "X.png";
inline constexpr const char* criticalErrorBadge = "critical-error.png";
inline constexpr const char* warningBadge = "warning.png";
inline constexpr const char* digitAtlas = "numbers.png";

} // namespace brindle::assets
