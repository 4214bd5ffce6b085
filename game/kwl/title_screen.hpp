// Mirror of the game's title screen as far as Brindle reaches into it: the state's table pointer,
// the game's own members, then the screen's widget root. The game's object goes on past the root;
// Brindle never makes, copies or destroys one, it only gets the game's in the screen's init.
#pragma once

#include <cstddef>

#include "game/kwl/gui/interface.hpp"
#include "game/kwl/state.hpp"

namespace kwl {

class TitleScreen : public State {
  public:
    TitleScreen() = delete;
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;
    ~TitleScreen() = delete;

    std::byte unk8[464 - 8];
    gui::Interface root; // its list, the ElemContainer part, at byte 472
};

#include "game/offset_checks.hpp"
static_assert(offsetof(TitleScreen, unk8) == 8);
static_assert(offsetof(TitleScreen, root) == 464);
#include "game/offset_checks.hpp"

} // namespace kwl
