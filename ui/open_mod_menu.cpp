#include "ui/open_mod_menu.hpp"

namespace brindle {

void openModMenu(StateManager&) {
    // The mod menu state is not built yet: until it is, the key opens nothing.
}

} // namespace brindle
