// A list of elements that it never owns. Five slots, no data, no virtual destructor.
#pragma once

#include <vector>

namespace gui {

class Element;
class Window;

class ElemContainer {
  public:
    virtual void addElement(Element* e) = 0;    // 0
    virtual bool removeElement(Element* e) = 0; // 1
    virtual bool selectElement(Element* e) = 0; // 2, null selects none
    virtual void clear() = 0;                   // 3
    virtual bool empty() = 0;                   // 4

  protected:
    ElemContainer() = default;
    ElemContainer(const ElemContainer&) = default;
    ElemContainer& operator=(const ElemContainer&) = default;
    ~ElemContainer() = default;
};
static_assert(sizeof(ElemContainer) == 8);

// The list operations shared by roots and boxes, on their element list and selection index.
namespace elementList {
void add(std::vector<Element*>& elements, Element* e);
bool remove(std::vector<Element*>& elements, Element* e);
bool select(std::vector<Element*>& elements, int& selectedIndex, Element* e);
void clear(std::vector<Element*>& elements, int& selectedIndex);
// The selected element, or null when the index lies outside the list.
Element* selected(const std::vector<Element*>& elements, int selectedIndex);
// Offers a mouse button event to the elements in order (w is the window they sit in); the first that
// takes it is selected through the container's own slot when it is a press. A press that none takes
// selects none. True when an element took the event.
bool offerButton(const std::vector<Element*>& elements, ElemContainer& list, const Window* w, int button,
                 int action, int mods);
} // namespace elementList

} // namespace gui
