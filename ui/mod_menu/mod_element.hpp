// One row of the mod list: a button the size of the row that draws the mod's icon, texts, check box
// and error counters inside itself, tinted red when the mod did not load, outlined when it is the
// one the details panel shows.
#pragma once

#include <cstdint>

#include "core/records.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/text.hpp"
#include "ui/widgets/counter.hpp"

namespace brindle {

class ModElement final : public kwl::gui::Button {
  public:
    ModElement(ModInfo* info, kwl::gui::ContentBox* list, bool loaded, std::uint32_t criticalCount,
               std::uint32_t warningCount);
    ModElement(const ModElement&) = delete;
    ModElement& operator=(const ModElement&) = delete;
    // Destroys the quads of the icon and the two counters, which the row made.
    ~ModElement();

    void render(const kwl::gui::Window* w) override;                                             // 0
    bool mouseButtonInput(const kwl::gui::Window* w, int button, int action, int mods) override; // 9

    ModInfo* info; // the registry's record; the check box's user pointer
    kwl::gui::Image icon;
    kwl::gui::Text nameText;
    kwl::gui::Text authorText;
    kwl::gui::Text versionText;
    kwl::gui::Text idText;
    kwl::gui::CheckBox enabledCheckBox;
    bool loaded;
    Counter criticalCounter;
    Counter warningCounter;
    kwl::gui::ContentBox* list;
    bool highlighted = false;
};

// The image of a mod: its "icon.png", or the placeholder when the folder has none. Drawn 72 x 72.
[[nodiscard]] kwl::gui::Image modIcon(const ModInfo& info);

} // namespace brindle
