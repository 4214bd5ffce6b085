/*
 * Wraps the title screen's init: the widget root is replaced, the game builds its screen, and four
 * global widgets are reset and listed after it. The mod and problem counts are read at that
 * moment, so a later change shows only at the next init. The mods button carries the state
 * manager's address to its callback, which opens the menu with it.
 */
#include "ui/title_screen.hpp"

#include <cstdint>
#include <string>

#include "core/brindle_version.hpp"
#include "core/message.hpp"
#include "core/records.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/state.hpp"
#include "game/kwl/title_screen.hpp"
#include "game/routines.hpp"
#include "ui/modloader_assets.hpp"
#include "ui/open_mod_menu.hpp"

namespace brindle {

kwl::gui::Text versionLabel;
kwl::gui::Button modsButton;
Counter criticalErrorCounter;
Counter warningCounter;

namespace {

// The version label reads this, then Brindle's version.
constexpr const char* versionPrefix = "Brindle v";
constexpr const char* modsButtonText = "Mods ({})";

} // namespace

void titleScreenInitHook(kwl::TitleScreen* screen, StateManager& manager) {
    // The earlier widgets are dropped from the list, not deleted; the new root's cursor passes over.
    kwl::gui::Interface& root = screen->root;
    // This must come before the game's init: replacing the root afterwards would throw away
    // whatever that init had listed.
    root = kwl::gui::Interface(manager.window);

    routines::titleScreen::init.original(screen, manager);

    versionLabel = kwl::gui::Text();
    versionLabel.setText(versionPrefix + std::string(brindleVersion));
    versionLabel.size = 2;
    versionLabel.alignX = kwl::gui::alignLeft;
    versionLabel.alignY = kwl::gui::alignTop;
    versionLabel.offsetX = 5;
    versionLabel.offsetY = 5;
    versionLabel.styleFlag1 = true;
    versionLabel.styleFlag2 = true;

    modsButton = kwl::gui::Button();
    // The braces take the number of loaded mods, so 12 mods give "Mods (12)".
    modsButton.text = formatMessage(modsButtonText, {std::to_string(loadedMods.size())});
    modsButton.alignX = kwl::gui::alignLeft;
    modsButton.alignY = kwl::gui::alignTop;
    modsButton.offsetX = 5;
    modsButton.offsetY = 25;
    modsButton.width = 200;
    modsButton.height = 32;
    modsButton.callback = &onModsButton;
    modsButton.user = &manager;

    // The assignment replaces the whole counter, so count and offsets have to be set after it. The
    // images load here because the default-built globals load nothing.
    criticalErrorCounter = Counter(assets::criticalErrorBadge);
    warningCounter = Counter(assets::warningBadge);
    criticalErrorCounter.setCount(static_cast<std::uint32_t>(criticalErrorCount));
    warningCounter.setCount(static_cast<std::uint32_t>(warningCount));

    // The button runs from 5 to 205, so 210 leaves a gap of 5; the second place is 40 further on.
    criticalErrorCounter.offsetX = 210;
    criticalErrorCounter.offsetY = 25;
    warningCounter.offsetX = 250;
    warningCounter.offsetY = 25;
    if (criticalErrorCount == 0) {
        // The critical counter draws nothing at 0: the warnings take its place.
        warningCounter.offsetX = 210;
    }

    kwl::gui::ElemContainer& list = root;
    list.addElement(&versionLabel);
    list.addElement(&modsButton);
    list.addElement(&criticalErrorCounter);
    list.addElement(&warningCounter);
}

void onModsButton(void* user) {
    openModMenu(*static_cast<StateManager*>(user));
}

} // namespace brindle
