// Mirror of the game's element list interface: five slots, no data, no virtual destructor. A
// container lists elements and never destroys them.
#pragma once

#include <vector>

namespace kwl::gui {

class Element;

class ElemContainer {
  public:
    virtual void addElement(Element* e) = 0;    // 0
    virtual bool removeElement(Element* e) = 0; // 1, every entry of e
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

// The list operations that roots and content boxes share, on their list and selection index. An
// index outside the list counts as no selection.
namespace elementList {
void add(std::vector<Element*>& elements, Element* e);
[[nodiscard]] bool remove(std::vector<Element*>& elements, Element* e);
bool select(const std::vector<Element*>& elements, int& selectedIndex, Element* e);
void clear(std::vector<Element*>& elements, int& selectedIndex);
} // namespace elementList

} // namespace kwl::gui
