// Where the stand-in game's title and options screens keep the members Brindle reaches, read from
// its own classes in a source file of their own: the stand-in and Brindle each declare a
// StateManager, as the game and Brindle do.
#pragma once

#include <cstddef>

namespace standinScreens {

struct Member {
    std::size_t offset;
    std::size_t size;
};

Member titleRoot();
Member optionsContentBox();
Member optionsLinkButton();

} // namespace standinScreens
