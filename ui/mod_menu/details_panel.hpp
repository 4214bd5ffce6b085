// The details panel: everything known about the mod of the clicked row, built afresh per row.
#pragma once

#include <vector>

#include "game/kwl/gui/element.hpp"

namespace brindle {

class ModElement;
class StateModMenu;

// Fills menu.modDetails with the eleven elements for row's mod, unless row is shown already.
void showModDetails(StateModMenu& menu, ModElement* row);

// Destroys the elements showModDetails made, each through its own class, with the lines of the
// three inner boxes. The list must hold such a set or nothing.
void destroyPanelElements(const std::vector<kwl::gui::Element*>& elements);

// Places in the panel's list, as the layout finds them.
namespace panel {
inline constexpr std::size_t elementCount = 11;
inline constexpr std::size_t icon = 0;
inline constexpr std::size_t descriptionBox = 6;
inline constexpr std::size_t dependencyHeading = 7;
inline constexpr std::size_t dependencyBox = 8;
inline constexpr std::size_t errorHeading = 9;
inline constexpr std::size_t errorBox = 10;
} // namespace panel

} // namespace brindle
