// Destroying a heap element through the class it was made as. The mirrors have no virtual
// destructor (their slot order is the game's), so the owner names the class.
#pragma once

#include <new>

#include "game/kwl/gui/element.hpp"

namespace brindle {

// e must have been made by `new T`.
template <class T> void destroyElement(kwl::gui::Element* e) {
    T* object = static_cast<T*>(e);
    object->~T();
    ::operator delete(object, sizeof(T));
}

} // namespace brindle
