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

// g++ warns of offsetof on classes with a table; the layout is the game's all the same.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
static_assert(offsetof(TitleScreen, unk8) == 8);
static_assert(offsetof(TitleScreen, root) == 464);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace kwl
