#include "tests/game/standin_screens.hpp"

#include "standin/options_screen.hpp"
#include "standin/title_screen.hpp"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace standinScreens {

Member titleRoot() {
    return {offsetof(TitleScreen, root), sizeof(TitleScreen::root)};
}

Member optionsContentBox() {
    return {offsetof(OptionsScreen, box), sizeof(OptionsScreen::box)};
}

// The game's Credits button, which Brindle turns into its video link.
Member optionsLinkButton() {
    return {offsetof(OptionsScreen, credits), sizeof(OptionsScreen::credits)};
}

} // namespace standinScreens
