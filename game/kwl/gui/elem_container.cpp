/*
 * Adds, removes, selects and clears entries in a caller's vector of elements, with the selection
 * kept as an index beside it. Both select and clear look up the current element through selected,
 * so an index of -1 or one past the end gives null, not a bad read. The old selection is told to
 * deselect before the index changes.
 */
#include "game/kwl/gui/elem_container.hpp"

#include <algorithm>
#include <cstddef>

#include "game/kwl/gui/element.hpp"

namespace kwl::gui::elementList {
namespace {

Element* selected(const std::vector<Element*>& elements, int selectedIndex) {
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= elements.size()) {
        return nullptr;
    }
    return elements[static_cast<std::size_t>(selectedIndex)];
}

} // namespace

void add(std::vector<Element*>& elements, Element* e) {
    elements.push_back(e);
}

bool remove(std::vector<Element*>& elements, Element* e) {
    // Erases duplicates too; with e listed twice both entries go and the result is true.
    const auto removed = std::erase(elements, e);
    return removed > 0;
}

bool select(const std::vector<Element*>& elements, int& selectedIndex, Element* e) {
    Element* current = selected(elements, selectedIndex);
    if (e == nullptr) {
        if (current != nullptr) {
            current->deselect();
        }
        selectedIndex = -1;
        return false;
    }
    const auto found = std::find(elements.begin(), elements.end(), e);
    if (found == elements.end()) {
        // An element that is not listed leaves the present selection untouched.
        return false;
    }
    const int index = static_cast<int>(found - elements.begin());
    // Choosing the selected element again skips deselect but still calls its select. In a list a,
    // b with index 0, choosing b deselects a, stores 1 and selects b.
    if (current != nullptr && selectedIndex != index) {
        current->deselect();
    }
    selectedIndex = index;
    e->select();
    return true;
}

void clear(std::vector<Element*>& elements, int& selectedIndex) {
    if (Element* current = selected(elements, selectedIndex)) {
        current->deselect();
    }
    selectedIndex = -1;
    elements.clear();
}

} // namespace kwl::gui::elementList
