/*
 * Extends the game's options screen by running its init first and then reworking the result.
 * Content already in the box moves down, its scroll range grows by the same amount, and two
 * widgets built here are listed in the gap. The move needs each element's current offset, which
 * getElementY finds through a table keyed by run-time class name. Toggling the check box only
 * changes autoUpdate in memory, and the settings hooks carry that value to and from the file.
 */
#include "ui/options_screen.hpp"

#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/text.hpp"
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
// Both offsets must stay inside the 75 pixels of the section: 20 and 50 do, while content that
// stood at 0 starts at 75.
constexpr int headerY = 20;
constexpr int checkBoxY = 50;
constexpr int linkButtonExtraWidth = 80;

// Where each widget class keeps its int32 offsetY: the game's classes first, then Brindle's. The
// slider and the text input have no mirror, so their places are bytes.
struct OffsetYPlace {
    const char* className;
    std::size_t byte;
};
constexpr std::size_t sliderOffsetY = 60;
constexpr std::size_t textInputOffsetY = 116;
#include "game/offset_checks.hpp"
constexpr std::size_t buttonOffsetY = offsetof(kwl::gui::Button, offsetY);
constexpr std::size_t checkBoxOffsetY = offsetof(kwl::gui::CheckBox, offsetY);
constexpr std::size_t imageOffsetY = offsetof(kwl::gui::Image, offsetY);
constexpr std::size_t textOffsetY = offsetof(kwl::gui::Text, offsetY);
#include "game/offset_checks.hpp"
// Names are compared whole, including the "class " prefix, so a derived class needs a row of its
// own. BetterText has one and shares Text's place because it adds no fields.
constexpr OffsetYPlace offsetYPlaces[] = {
    {"class gui::Button", buttonOffsetY},
    {"class gui::CheckBox", checkBoxOffsetY},
    {"class gui::Image", imageOffsetY},
    {"class gui::Slider", sliderOffsetY},
    {"class gui::Text", textOffsetY},
    {"class gui::TextInput", textInputOffsetY},
    {"class kwl::gui::Button", buttonOffsetY},
    {"class kwl::gui::CheckBox", checkBoxOffsetY},
    {"class kwl::gui::Image", imageOffsetY},
    {"class kwl::gui::Slider", sliderOffsetY},
    {"class kwl::gui::Text", textOffsetY},
    {"class BetterText", textOffsetY},
    {"class kwl::gui::TextInput", textInputOffsetY},
};

} // namespace

int getElementY(kwl::gui::Element* element) {
    const std::string name = os::className(typeid(*element));
    for (const OffsetYPlace& place : offsetYPlaces) {
        if (name == place.className) {
            std::int32_t y = 0;
            // The place counts from the start of the object, as offsetof does; copying bytes also
            // works for the classes that have no mirror type.
            std::memcpy(&y, reinterpret_cast<const std::byte*>(element) + place.byte, sizeof y);
            return y;
        }
    }
    // An unlisted class reads as 0, so the init hook puts such an element at 75 whatever its
    // offset was.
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
    // Added to the width found after the game's init: 200 would become 280.
    button.width += linkButtonExtraWidth;
    button.callback = onVideoLinkButton;

    kwl::gui::ContentBox& box = screen->contentBox;
    for (kwl::gui::Element* element : box.elements) {
        element->setOffsetY(getElementY(element) + sectionHeight);
    }
    // Without this the lowest 75 pixels of the moved content could not be scrolled into view.
    box.maxScrollY += sectionHeight;
    // Added after the move, so they keep their own offsets above the game's content.
    kwl::gui::ElemContainer& list = box;
    list.addElement(&optionsHeader);
    list.addElement(&autoUpdateCheckBox);
}

} // namespace brindle
