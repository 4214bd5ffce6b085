// Brindle's additions to the game's options screen: a heading and the "Auto-Update" box above the
// game's options, and one of the game's buttons turned into a web link.
#pragma once

#include "game/game_types.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/text.hpp"

namespace brindle {

// Brindle's two widgets on the screen; the screen's content box only lists them.
extern kwl::gui::Text optionsHeader;
extern kwl::gui::CheckBox autoUpdateCheckBox;

// The page the relabelled button opens.
inline constexpr const char* videoLink = "https://brindle.example.org/karstwell/video";

// Runs the game's init, then moves the game's content 75 pixels down and adds Brindle's section.
void optionsScreenInitHook(kwl::OptionsScreen* screen, StateManager& manager);

// The vertical offset of an element of the game's or Brindle's widget classes, read where its
// run-time class keeps it; 0 for any other class.
[[nodiscard]] int getElementY(kwl::gui::Element* element);

// The callbacks of the check box and of the relabelled button.
void onAutoUpdateToggled(void* user, bool checked);
void onVideoLinkButton(void* user);

} // namespace brindle
