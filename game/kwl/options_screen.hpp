// Mirror of the game's options screen as far as Brindle reaches into it: the state's table pointer,
// the scrolling box that holds the screen's options, and one of the game's buttons, which Brindle
// turns into the video link. The game's object goes on past the button; Brindle never makes, copies
// or destroys one, it only gets the game's in the screen's init.
#pragma once

#include <cstddef>

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/state.hpp"

namespace kwl {

class OptionsScreen : public State {
  public:
    OptionsScreen() = delete;
    OptionsScreen(const OptionsScreen&) = delete;
    OptionsScreen& operator=(const OptionsScreen&) = delete;
    ~OptionsScreen() = delete;

    std::byte unk8[416 - 8];
    gui::ContentBox contentBox; // its list, the ElemContainer part, at byte 432
    std::byte unk220[2488 - 544];
    gui::Button videoLinkButton;
};

#include "game/offset_checks.hpp"
static_assert(offsetof(OptionsScreen, unk8) == 8);
static_assert(offsetof(OptionsScreen, contentBox) == 416);
static_assert(offsetof(OptionsScreen, unk220) == 544);
static_assert(offsetof(OptionsScreen, videoLinkButton) == 2488);
#include "game/offset_checks.hpp"

} // namespace kwl
