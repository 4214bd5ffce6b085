/*
 * Implements list and selection handling on a vector and index that the caller passes in, keeping
 * no state here. Both select and clear look the old index up through selected, so an index outside
 * the list counts as no selection and nothing is deselected. offerButton never writes an index: it
 * reports the outcome through the container's virtual selectElement.
 */
#include "standin/gui/elem_container.hpp"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "standin/gui/element.hpp"

namespace gui::elementList {

void add(std::vector<Element*>& elements, Element* e) {
    elements.push_back(e);
}

bool remove(std::vector<Element*>& elements, Element* e) {
    // Drops every entry equal to e, so an element added twice goes in one call; an absent one
    // gives false.
    return std::erase(elements, e) > 0;
}

Element* selected(const std::vector<Element*>& elements, int selectedIndex) {
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= elements.size()) {
        return nullptr;
    }
    return elements[static_cast<std::size_t>(selectedIndex)];
}

bool select(std::vector<Element*>& elements, int& selectedIndex, Element* e) {
    if (e == nullptr) {
        if (Element* old = selected(elements, selectedIndex)) {
            old->deselect();
        }
        selectedIndex = -1;
        return false;
    }
    const auto found = std::find(elements.begin(), elements.end(), e);
    // An element that is not in the list leaves the current selection as it was.
    if (found == elements.end()) {
        return false;
    }
    const int index = static_cast<int>(found - elements.begin());
    // Choosing index 2 while 1 is selected deselects 1 first; choosing 1 again skips deselect but
    // still calls select.
    if (Element* old = selected(elements, selectedIndex); old != nullptr && selectedIndex != index) {
        old->deselect();
    }
    selectedIndex = index;
    e->select();
    return true;
}

void clear(std::vector<Element*>& elements, int& selectedIndex) {
    if (Element* old = selected(elements, selectedIndex)) {
        old->deselect();
    }
    selectedIndex = -1;
    elements.clear();
}

// The list is read again at every step: a callback may change it.
bool offerButton(const std::vector<Element*>& elements, ElemContainer& list, const Window* w, int button,
                 int action, int mods) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i];
        if (e->mouseButtonInput(w, button, action, mods)) {
            if (action == GLFW_PRESS) {
                list.selectElement(e);
            }
            return true;
        }
    }
    if (action == GLFW_PRESS) {
        list.selectElement(nullptr);
    }
    return false;
}

} // namespace gui::elementList
