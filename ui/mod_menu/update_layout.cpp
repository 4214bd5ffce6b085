// The mod menu's layout: box sizes, row widths, and the details panel's blocks of variable height.
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/menu_layout.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"
#include "ui/widgets/better_text.hpp"

namespace brindle {
namespace {

using kwl::gui::ContentBox;
using kwl::gui::Text;

// Used twice per block: a block that ends at 200 puts the next heading at 225 and that heading's
// box at 250.
constexpr int headingGap = 25;

// A box of text lines, below offsetY, measured by its last line.
void layOutLineBox(ContentBox& box, int offsetY, int panelWidth) {
    box.setOffsetY(offsetY);
    box.width = menu_layout::innerWidth(panelWidth, box.offsetX);
    // An empty box has no last line to measure, and back() on an empty list is undefined. The box
    // keeps its earlier height, and what follows is placed by that height.
    if (box.elements.empty()) {
        return;
    }
    const menu_layout::LineBox size = menu_layout::lineBox(static_cast<Text*>(box.elements.back())->offsetY);
    box.height = size.height;
    box.maxScrollY = size.maxScroll;
    box.scrollY = menu_layout::clampScroll(box.scrollY, box.maxScrollY);
}

} // namespace

void StateModMenu::updateLayout(int width, int height) {
    const menu_layout::Boxes boxes = menu_layout::boxes(width, height);
    for (ContentBox* box : {&modList, &modDetails}) {
        box->width = boxes.width;
        box->height = boxes.height;
    }
    modDetails.offsetX = boxes.detailsX;
    // The range depends on the row count and the new height, so it is set before the scroll
    // position is clamped to it.
    modList.maxScrollY = menu_layout::listMaxScroll(static_cast<int>(modList.elements.size()), boxes.height);
    modList.scrollY = menu_layout::clampScroll(modList.scrollY, modList.maxScrollY);
    // Every element of the list is a row.
    for (kwl::gui::Element* row : modList.elements) {
        static_cast<ModElement*>(row)->width = menu_layout::rowWidth(boxes.width);
    }

    // The indices below need the panel's full set of elements. With fewer, the list and both outer
    // boxes are already sized and the blocks stay as they were.
    if (modDetails.elements.size() < panel::elementCount) {
        return;
    }
    const int panelWidth = boxes.width;
    auto& description = *static_cast<ContentBox*>(modDetails.elements[panel::descriptionBox]);
    auto& text = *static_cast<BetterText*>(description.elements.front());
    // Set before getSize, because the wrap width decides how many lines the text has and so how
    // high the description becomes.
    text.maxWidth = menu_layout::descriptionTextWidth(panelWidth, description.offsetX);
    int textWidth = 0;
    int textHeight = 0;
    text.getSize(&description, &textWidth, &textHeight);
    const menu_layout::DescriptionBox box =
        menu_layout::descriptionBox(panelWidth, description.offsetX, textHeight);
    description.width = box.width;
    description.height = box.height;
    description.maxScrollY = box.maxScroll;
    description.scrollY = menu_layout::clampScroll(description.scrollY, description.maxScrollY);

    auto& dependencyHeading = *static_cast<Text*>(modDetails.elements[panel::dependencyHeading]);
    // From here down each offset is taken from the block above, so the description's height must
    // be final first.
    dependencyHeading.setOffsetY(description.offsetY + description.height + headingGap);
    auto& dependencies = *static_cast<ContentBox*>(modDetails.elements[panel::dependencyBox]);
    layOutLineBox(dependencies, dependencyHeading.offsetY + headingGap, panelWidth);

    auto& errorHeading = *static_cast<Text*>(modDetails.elements[panel::errorHeading]);
    errorHeading.setOffsetY(dependencies.offsetY + dependencies.height + headingGap);
    auto& errors = *static_cast<ContentBox*>(modDetails.elements[panel::errorBox]);
    layOutLineBox(errors, errorHeading.offsetY + headingGap, panelWidth);

    // The errors box is the lowest block, so its bottom edge decides how far the whole panel
    // scrolls.
    modDetails.maxScrollY = menu_layout::panelMaxScroll(errors.offsetY, errors.height, boxes.height);
    modDetails.scrollY = menu_layout::clampScroll(modDetails.scrollY, modDetails.maxScrollY);
}

} // namespace brindle
