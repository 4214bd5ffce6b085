// The mod menu's own work, apart from the game's drawing: making the rows, laying the menu out,
// filling the details panel and destroying the rows again, for 10, 100 and 1,000 mods. The game's
// routines are stand-ins that return at once (a text's setText stores the text), and no texture
// loads, so this is Brindle's share of opening the menu.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "core/records.hpp"
#include "game/addresses.hpp"
#include "game/function_offsets.hpp"
#include "game/game_data.hpp"
#include "tests/startup/game_image.hpp"
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"

namespace {

using namespace brindle;

// Times Brindle's menu code in-process against one shared menu wired to a fake game image. Each
// benchmark fills the mod registry, builds rows that point into it and ends by closing the menu.
// That order matters: refilling the registry clears the entries the rows refer to, so the rows
// must be gone first.
void setText(kwl::gui::Text* self, const std::string& value) {
    self->text = value;
}
// Hands back the font that menuOnAFakeGame puts on the menu's root interface.
kwl::FontRenderer* rootFont(const kwl::gui::Interface* self) {
    return self->font;
}

// The setup runs once, on the first call, because the benchmark library calls each function
// repeatedly while it settles on an iteration count. The image is never deleted, so the jumps
// placed in it last for the whole process.
StateModMenu& menuOnAFakeGame() {
    static StateModMenu* menu = [] {
        auto* game = new test::GameImage();
        game->placeJump(functionOffset(682), reinterpret_cast<const void*>(&setText));
        game->placeJump(functionOffset(657), reinterpret_cast<const void*>(&rootFont));
        game->seal();
        setGameBase(game->base());
        // Constructs an empty map in place, at the address where the game's texture cache is
        // looked up.
        new (&gameDataAddresses.textureCache.get()) TextureMap();
        StateModMenu* made = &modMenu;
        made->ui.font = &made->font;
        made->modList.parent = &made->ui;
        made->modDetails.parent = &made->ui;
        return made;
    }();
    return *menu;
}

void fillRegistry(int n) {
    modRegistry.clear();
    for (int i = 0; i < n; ++i) {
        // Starting at 10000 keeps the ids equally long: m10000 to m10999 for a thousand mods.
        const std::string id = "m" + std::to_string(10000 + i);
        ModInfo& info = modRegistry[id];
        info.id = id;
        info.name = "Mod number " + std::to_string(i);
        info.path = "./mods/" + id;
        info.version = "1.0";
        info.description = "A mod made for the benchmark, with a description long enough to wrap.";
        for (int d = 0; d < 10; ++d) {
            // The ids dep0 to dep9 match no registered mod, so all ten dependencies are absent
            // ones.
            info.dependencies.push_back(
                {"dep" + std::to_string(d), DependencyOrder::None, DependencyKind::Optional, ">=", "1.0"});
        }
    }
}

// The rows as init makes them.
void makeRows(StateModMenu& menu) {
    int y = 12;
    for (auto& [id, info] : modRegistry) {
        auto* row = new ModElement(&info, &menu.modList, true, 1, 2);
        menu.modList.addElement(row);
        row->setOffsetX(12);
        row->setOffsetY(y);
        // Row i sits at 12 + 92 * i, so the third is at 196.
        y += 92;
    }
}

// Zeroed storage on which no constructor runs; it only fills close's parameter.
StateManager& unusedManager() {
    alignas(StateManager) static unsigned char storage[sizeof(StateManager)] = {};
    return *reinterpret_cast<StateManager*>(storage);
}

void BM_MakeAndDestroyRows(benchmark::State& state) {
    StateModMenu& menu = menuOnAFakeGame();
    fillRegistry(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        makeRows(menu);
        // Closing inside the loop starts each pass with an empty list, so rows don't pile up.
        menu.close(unusedManager());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UpdateLayout(benchmark::State& state) {
    StateModMenu& menu = menuOnAFakeGame();
    fillRegistry(static_cast<int>(state.range(0)));
    makeRows(menu);
    showModDetails(menu, static_cast<ModElement*>(menu.modList.elements.front()));
    int width = 1280;
    for (auto _ : state) {
        menu.updateLayout(width, 720);
        // Alternates between 1280 and 1281, so consecutive calls never get the same width.
        width ^= 1; // a new size each time
    }
    menu.close(unusedManager());
}

void BM_ShowModDetails(benchmark::State& state) {
    StateModMenu& menu = menuOnAFakeGame();
    fillRegistry(static_cast<int>(state.range(0)));
    makeRows(menu);
    auto* first = static_cast<ModElement*>(menu.modList.elements.front());
    auto* second = static_cast<ModElement*>(menu.modList.elements.back());
    bool flip = false;
    for (auto _ : state) {
        // Starts with the last row and then alternates, so each call switches to another mod.
        showModDetails(menu, flip ? first : second);
        flip = !flip;
    }
    menu.close(unusedManager());
}

BENCHMARK(BM_MakeAndDestroyRows)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateLayout)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowModDetails)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
