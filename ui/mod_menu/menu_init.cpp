// Opening the mod menu: the screen, one row per mod, and the road of a change of selection.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <iostream>

#include "core/list_files.hpp"
#include "core/loader.hpp"
#include "core/records.hpp"
#include "game/render/asset_names.hpp"
#include "game/routines.hpp"
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/menu_layout.hpp"
#include "ui/mod_menu/menu_selection.hpp"
#include "ui/mod_menu/menu_texts.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"
#include "ui/modloader_assets.hpp"

namespace brindle {
namespace {

// Used as the alpha of the restart notice, which stays in the interface and is merely made
// transparent.
constexpr float shown = 1.0f;
constexpr float hidden = 0.0f;

std::uint32_t recordCount(const ErrorLists& lists, const std::string& id) {
    // Uses find so that asking about a mod without records does not add an empty entry.
    const auto found = lists.find(id);
    return found != lists.end() ? static_cast<std::uint32_t>(found->second.size()) : 0;
}

void showRestartNotice(StateModMenu& menu) {
    menu.restartText.color[3] = restartNeeded(menuSelection, selectedMods) ? shown : hidden;
}

} // namespace

void onModToggled(void* user, bool checked) {
    const std::string& id = static_cast<const ModInfo*>(user)->id;
    setModEnabled(menuSelection, id, checked);
    // A file that cannot be written keeps its contents, and the notice its visibility.
    if (!writeSelection(selectionPath, menuSelection)) {
        std::cerr << "Brindle: " << selectionPath.string() << " could not be written; the change to " << id
                  << " is not saved\n";
        return;
    }
    showRestartNotice(modMenu);
}

void onModElementClick(void* user) {
    // Here the user value is the row itself, not its ModInfo as for the check box.
    showModDetails(modMenu, static_cast<ModElement*>(user));
}

void StateModMenu::init(StateManager& sm) {
    if (!initialised) {
        initialised = true;
        menuSelection = selectedMods;
    }
    int w = 0;
    int h = 0;
    glfwGetWindowSize(sm.window, &w, &h);

    quadShader = routines::getShader(game_assets::quadShader);
    tex2DShader = routines::getShader(game_assets::tex2DShader);
    textShader = routines::getShader(game_assets::textShader);
    quad.shader = quadShader;
    const int size[2] = {w, h};
    const int origin[2] = {0, 0};
    updateProjection(size, origin);

    // The game has no routine that releases a font renderer, and the one it builds from the same
    // texture and shader is the same font: only a font of other inputs replaces it, so that an
    // opening does not leave the previous renderer's GL objects behind.
    kwl::TextureRecord* fontTexture = routines::getTexture(game_assets::fontTexture);
    kwl::Shader* fontShader = routines::getShader(game_assets::textShader);
    if (font.texture != fontTexture || font.shader != fontShader) {
        font = kwl::FontRenderer(fontTexture, fontShader);
    }
    glClearColor(0, 0, 0, 1);
    quad.release(); // the last opening's vertex array and buffers
    quad.init();

    ui = kwl::gui::Interface(sm.window);
    ui.quadMesh = &quad;
    ui.font = &font;
    ui.viewportFn = viewportCallback;
    ui.viewportUser = sm.window;
    ui.window = sm.window;

    titleText = kwl::gui::Text();
    titleText.setText(std::string(menu_text::title));
    titleText.styleFlag1 = true;
    titleText.styleFlag2 = true;
    titleText.size = 2;
    titleText.setAlignX(kwl::gui::alignCentre);
    titleText.setOffsetY(12);
    ui.addElement(&titleText);

    loadedText = kwl::gui::Text();
    loadedText.setText(loadedLineText(modRegistry, selectedMods, loadedMods));
    loadedText.styleFlag1 = true;
    loadedText.size = 2;
    loadedText.setAlignY(kwl::gui::alignBottom);
    loadedText.setOffsetX(42);
    loadedText.setOffsetY(-6);
    ui.addElement(&loadedText);

    restartText = kwl::gui::Text();
    restartText.setText(std::string(menu_text::restartNotice));
    restartText.styleFlag1 = true;
    restartText.styleFlag2 = true;
    restartText.size = 2;
    restartText.setAlignX(kwl::gui::alignRight);
    restartText.setAlignY(kwl::gui::alignBottom);
    restartText.setOffsetX(-42);
    restartText.setOffsetY(-6);
    restartText.color[3] = hidden;
    ui.addElement(&restartText);

    kwl::gui::destroyQuad(backIcon); // the last opening's
    backIcon = kwl::gui::Image(assets::closeCross, assets::folder);
    backIcon.setOffsetX(7);
    backIcon.setOffsetY(7);

    backButton = kwl::gui::Button();
    backButton.setOffsetX(5);
    backButton.setOffsetY(5);
    backButton.width = 32;
    backButton.height = 32;
    backButton.user = &sm;
    backButton.callback = popStateCallback;
    ui.addElement(&backButton);
    // Drawn over the button; an icon without a texture stays out of the game's image routines.
    if (backIcon.quad != nullptr) {
        ui.addElement(&backIcon);
    }

    modList = kwl::gui::ContentBox();
    modList.setOffsetX(menu_layout::boxTop);
    modList.setOffsetY(menu_layout::boxTop);
    modList.scrollStep = 60;
    modList.parent = &ui;
    ui.addElement(&modList);

    modDetails = kwl::gui::ContentBox();
    modDetails.setOffsetX(menu_layout::boxTop);
    modDetails.setOffsetY(menu_layout::boxTop);
    modDetails.parent = &ui;
    ui.addElement(&modDetails);

    int y = menu_layout::firstRowY;
    for (auto& [id, info] : modRegistry) {
        auto* row = new ModElement(&info, &modList, loadedMods.contains(id), recordCount(criticalErrors, id),
                                   recordCount(loadWarnings, id));
        modList.addElement(row);
        row->setOffsetX(menu_layout::firstRowY);
        row->setOffsetY(y);
        row->enabledCheckBox.checked = menuSelection.contains(id);
        row->enabledCheckBox.callback = onModToggled;
        row->enabledCheckBox.user = row->info;
        row->callback = onModElementClick;
        row->user = row;
        y += menu_layout::rowPitch;
    }

    showRestartNotice(*this);
    updateLayout(w, h);
}

} // namespace brindle
