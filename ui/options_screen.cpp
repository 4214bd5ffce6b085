#include "ui/options_screen.hpp"

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/options_screen.hpp"
#include "game/routines.hpp"
#include "platform/os/type_name.hpp"
#include "platform/os/web_link.hpp"
#include "ui/settings_hooks.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

namespace brindle {

kwl::gui::Text optionsHeader;
kwl::gui::CheckBox autoUpdateCheckBox;

namespace {

// How far Brindle's section pushes the game's content down.
constexpr int sectionHeight = 75;
constexpr int headerY = 20;
constexpr int checkBoxY = 50;
constexpr int linkButtonExtraWidth = 80;

// Where each widget class keeps its int32 offsetY: the game's classes first, then Brindle's.
struct OffsetYPlace {
    const char* className;
    std::size_t byte;
};
constexpr OffsetYPlace offsetYPlaces[] = {
    {"class gui::Button", 48},          {"class gui::CheckBox", 48},      {"class gui::Image", 20},
    {"class gui::Slider", 60},          {"class gui::Text", 44},          {"class gui::TextInput", 116},
    {"class kwl::gui::Button", 48},     {"class kwl::gui::CheckBox", 48}, {"class kwl::gui::Image", 20},
    {"class kwl::gui::Slider", 60},     {"class kwl::gui::Text", 44},     {"class BetterText", 44},
    {"class kwl::gui::TextInput", 116},
};

} // namespace

int getElementY(kwl::gui::Element* element) {
    const std::string name = os::className(typeid(*element));
    for (const OffsetYPlace& place : offsetYPlaces) {
        if (name == place.className) {
            std::int32_t y = 0;
            std::memcpy(&y, reinterpret_cast<const std::byte*>(element) + place.byte, sizeof y);
            return y;
        }
    }
    return 0;
}

void onAutoUpdateToggled(void*, bool checked) {
    // Written to the file at the game's next settings save.
    autoUpdate = checked;
}

void onVideoLinkButton(void*) {
    os::openWebLink(videoLink);
}

void optionsScreenInitHook(kwl::OptionsScreen* screen, StateManager& manager) {
    routines::optionsScreen::init.original(screen, manager);

    optionsHeader = kwl::gui::Text();
    optionsHeader.setText("Brindle Options:");
    optionsHeader.setAlignX(kwl::gui::alignCentre);
    optionsHeader.setAlignY(kwl::gui::alignTop);
    optionsHeader.setOffsetY(headerY);
    optionsHeader.styleFlag1 = true;
    optionsHeader.styleFlag2 = true;
    optionsHeader.size = 2;

    autoUpdateCheckBox = kwl::gui::CheckBox();
    autoUpdateCheckBox.text = "Auto-Update";
    autoUpdateCheckBox.setAlignX(kwl::gui::alignCentre);
    autoUpdateCheckBox.setAlignY(kwl::gui::alignTop);
    autoUpdateCheckBox.setOffsetY(checkBoxY);
    autoUpdateCheckBox.checked = autoUpdate;
    autoUpdateCheckBox.callback = onAutoUpdateToggled;

    kwl::gui::Button& button = screen->videoLinkButton;
    button.text = "SUPER ULTRA SECRET 8D MODE!!!";
    button.width += linkButtonExtraWidth;
    button.callback = onVideoLinkButton;

    kwl::gui::ContentBox& box = screen->contentBox;
    for (kwl::gui::Element* element : box.elements) {
        element->setOffsetY(getElementY(element) + sectionHeight);
    }
    box.maxScrollY += sectionHeight;
    // Added after the move, so they keep their own offsets above the game's content.
    kwl::gui::ElemContainer& list = box;
    list.addElement(&optionsHeader);
    list.addElement(&autoUpdateCheckBox);
}

} // namespace brindle
