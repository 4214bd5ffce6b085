/*
 * Rebuilds the details panel when another row is chosen and destroys the set it replaces. New
 * elements are held by unique_ptr while they are filled, then released into the panel's list as
 * raw pointers. Destruction picks each element's class from its place in that list, so the order
 * of the addElement calls, the constants in panel and the branches of destroyPanelElements must
 * change together.
 */
#include "ui/mod_menu/details_panel.hpp"

#include <filesystem>
#include <memory>

#include "core/records.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/text.hpp"
#include "ui/mod_menu/details_lines.hpp"
#include "ui/mod_menu/menu_texts.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/owned_element.hpp"
#include "ui/mod_menu/panel_icon.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"
#include "ui/widgets/better_text.hpp"

namespace brindle {
namespace {

using kwl::gui::ContentBox;
using kwl::gui::Element;
using kwl::gui::Text;

constexpr int headingX = 10;
constexpr int innerBoxX = 15;

void setColour(Text& text, const row_layout::Colour& c) {
    text.color[0] = c.r;
    text.color[1] = c.g;
    text.color[2] = c.b;
    text.color[3] = c.a;
}

std::unique_ptr<Text> makeText(std::string_view value, int size, bool flag1, bool flag2 = false) {
    auto text = std::make_unique<Text>();
    text->setText(std::string(value));
    text->size = size;
    text->styleFlag1 = flag1;
    text->styleFlag2 = flag2;
    return text;
}

std::unique_ptr<ContentBox> makeBox(ContentBox& panel, int width, int height) {
    auto box = std::make_unique<ContentBox>();
    box->width = width;
    box->height = height;
    box->setOffsetX(innerBoxX);
    // Only the link to the panel is set here; the box enters the panel's list later, in its fixed
    // place.
    box->parent = &panel;
    return box;
}

void addLines(ContentBox& box, const std::vector<details_lines::Line>& lines) {
    for (const details_lines::Line& line : lines) {
        auto text = makeText(line.text, line.size, true);
        setColour(*text, line.colour);
        text->setOffsetX(0);
        text->setOffsetY(line.y);
        // The list takes a raw pointer, and destroyLineBox later destroys it as a Text, so only
        // Text may be added here.
        box.addElement(text.release());
    }
}

void destroyLineBox(Element* element) {
    auto* box = static_cast<ContentBox*>(element);
    // The lines are reached through the box's list, so they have to go before the box.
    for (Element* line : box->elements) {
        destroyElement<Text>(line);
    }
    destroyElement<ContentBox>(box);
}

} // namespace

void destroyPanelElements(const std::vector<Element*>& elements) {
    // Index 0 is the icon, 6 the description box, 8 and 10 the line boxes. The remaining places
    // hold Text, and a wrong index would destroy an element through the wrong class.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i];
        if (i == panel::icon) {
            delete static_cast<PanelIcon*>(e);
        } else if (i == panel::descriptionBox) {
            auto* box = static_cast<ContentBox*>(e);
            // This box holds a BetterText, unlike the other two, whose lines are Text.
            for (Element* text : box->elements) {
                destroyElement<BetterText>(text);
            }
            destroyElement<ContentBox>(box);
        } else if (i == panel::dependencyBox || i == panel::errorBox) {
            destroyLineBox(e);
        } else {
            destroyElement<Text>(e);
        }
    }
}

void showModDetails(StateModMenu& menu, ModElement* row) {
    // Clicking the row already shown keeps the panel as it is, with no rebuilding and no new
    // layout request.
    if (menu.selectedRow == row) {
        return;
    }
    menu.relayoutRequested = true;
    // Null until a first row has been chosen.
    if (menu.selectedRow != nullptr) {
        menu.selectedRow->highlighted = false;
    }
    menu.selectedRow = row;
    row->highlighted = true;

    ContentBox& details = menu.modDetails;
    // The pointers are copied because clear empties the list. Clearing before destroying means the
    // panel never lists a destroyed element.
    const std::vector<Element*> previous = details.elements;
    details.clear();
    destroyPanelElements(previous);

    // A reference into the row's mod record, which must stay valid while the panel is built; the
    // row itself must not be null.
    const ModInfo& info = *row->info;
    auto icon = std::make_unique<PanelIcon>(modIcon(info));
    auto title = makeText(details_lines::titleText(info), 2, true, true);
    auto author = makeText(row_layout::authorText(info), 1, true);
    auto gameVersion = makeText(details_lines::gameVersionText(info), 1, true);
    auto id = std::make_unique<Text>();
    id->text = info.id;
    setColour(*id, row_layout::idColour);

    auto descriptionHeading = makeText(menu_text::descriptionHeading, 2, true);
    descriptionHeading->setOffsetX(headingX);
    descriptionHeading->setOffsetY(102);
    auto descriptionBox = makeBox(details, 100, 250);
    descriptionBox->setOffsetY(127);
    auto description = std::make_unique<BetterText>();
    description->setText(info.description);
    description->styleFlag1 = true;
    description->setOffsetX(2);
    description->setOffsetY(2);
    descriptionBox->addElement(description.release());

    auto dependencyHeading = makeText(menu_text::dependencyHeading, 2, true);
    // Only x is set for this heading, its box and the error pair below; their y is not chosen
    // here, unlike the description's fixed 102 and 127.
    dependencyHeading->setOffsetX(headingX);
    auto dependencyBox = makeBox(details, 100, 100);
    addLines(*dependencyBox, details_lines::dependencyLines(info, modRegistry));

    auto errorHeading = makeText(menu_text::errorHeading, 2, true);
    errorHeading->setOffsetX(headingX);
    auto errorBox = makeBox(details, 100, 100);
    // A mod without records gives two null lists and an empty box. The box is still added, because
    // the places in the panel's list are fixed.
    addLines(*errorBox, details_lines::errorLines(details_lines::findRecords(criticalErrors, info.id),
                                                  details_lines::findRecords(loadWarnings, info.id)));

    icon->setOffsetX(10);
    icon->setOffsetY(10);
    // The four header texts share x 86, to the right of the icon at 10.
    title->setOffsetX(86);
    title->setOffsetY(15);
    author->setOffsetX(86);
    author->setOffsetY(35);
    gameVersion->setOffsetX(86);
    gameVersion->setOffsetY(53);
    id->setOffsetX(86);
    id->setOffsetY(70);

    // These calls fix the places 0 to 10 that destroyPanelElements relies on. Adding, dropping or
    // swapping one shifts the class chosen for those after it.
    details.addElement(icon.release());
    details.addElement(title.release());
    details.addElement(author.release());
    details.addElement(gameVersion.release());
    details.addElement(id.release());
    details.addElement(descriptionHeading.release());
    details.addElement(descriptionBox.release());
    details.addElement(dependencyHeading.release());
    details.addElement(dependencyBox.release());
    details.addElement(errorHeading.release());
    details.addElement(errorBox.release());
}

} // namespace brindle
