// The game's routines of the widget classes and of the state manager, each declared once with its
// function id, grouped by the class that owns it. A routine's type comes from the mirror's own
// declaration, with the object first, as the game takes it.
#pragma once

#include "game/function_offsets.hpp"
#include "game/game_address.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/check_box.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/kwl/gui/text.hpp"
#include "game/kwl/state.hpp"

namespace brindle::routines {

namespace element {
using kwl::gui::Element;
inline constexpr RoutineOf<&Element::inputSlot12> inputSlot12{functionOffset(642)}; // check box, box
inline constexpr RoutineOf<&Element::getCursorType> getCursorType{functionOffset(643)};
} // namespace element

namespace button {
using kwl::gui::Button;
// The destructor body; the text is released after it.
inline constexpr GameRoutine<void (*)(Button*)> destroy{functionOffset(599)};
inline constexpr RoutineOf<&Button::render> render{functionOffset(600)};
inline constexpr RoutineOf<&Button::mouseButtonInput> mouseButtonInput{functionOffset(601)};
inline constexpr RoutineOf<&Button::keyInput> keyInput{functionOffset(602)};
inline constexpr RoutineOf<&Button::inputSlot12> inputSlot12{functionOffset(604)};
inline constexpr RoutineOf<&Button::getPos> getPos{functionOffset(606)};
inline constexpr RoutineOf<&Button::getSize> getSize{functionOffset(607)};
} // namespace button

namespace checkBox {
using kwl::gui::CheckBox;
inline constexpr RoutineOf<&CheckBox::render> render{functionOffset(609)};
inline constexpr RoutineOf<&CheckBox::mouseButtonInput> mouseButtonInput{functionOffset(610)};
inline constexpr RoutineOf<&CheckBox::keyInput> keyInput{functionOffset(611)};
inline constexpr RoutineOf<&CheckBox::getPos> getPos{functionOffset(612)};
inline constexpr RoutineOf<&CheckBox::getSize> getSize{functionOffset(613)};
} // namespace checkBox

namespace contentBox {
using kwl::gui::ContentBox;
inline constexpr RoutineOf<&ContentBox::getPos> getPos{functionOffset(622)};
inline constexpr RoutineOf<&ContentBox::render> render{functionOffset(626)};
inline constexpr RoutineOf<&ContentBox::scrollInput> scrollInput{functionOffset(632)};
inline constexpr RoutineOf<&ContentBox::mouseButtonInput> mouseButtonInput{functionOffset(633)};
inline constexpr RoutineOf<&ContentBox::keyInput> keyInput{functionOffset(634)};
inline constexpr RoutineOf<&ContentBox::select> select{functionOffset(635)};
inline constexpr RoutineOf<&ContentBox::deselect> deselect{functionOffset(636)};
} // namespace contentBox

namespace image {
using kwl::gui::Image;
inline constexpr RoutineOf<&Image::render> render{functionOffset(646)};
inline constexpr RoutineOf<&Image::getPos> getPos{functionOffset(647)};
inline constexpr RoutineOf<&Image::getSize> getSize{functionOffset(648)};
} // namespace image

// kwl::gui::Interface, the widget root.
namespace root {
using kwl::gui::Interface;
inline constexpr RoutineOf<&Interface::mouseInput> mouseInput{functionOffset(652)};
inline constexpr RoutineOf<&Interface::scrollInput> scrollInput{functionOffset(653)};
inline constexpr RoutineOf<&Interface::mouseButtonInput> mouseButtonInput{functionOffset(654)};
inline constexpr RoutineOf<&Interface::keyInput> keyInput{functionOffset(655)};
inline constexpr RoutineOf<&Interface::getQuadMesh> getQuadMesh{functionOffset(656)};
inline constexpr RoutineOf<&Interface::getFontRenderer> getFontRenderer{functionOffset(657)};
inline constexpr RoutineOf<&Interface::windowSlot2> windowSlot2{functionOffset(658)};
} // namespace root

namespace text {
using kwl::gui::Text;
inline constexpr RoutineOf<&Text::render> render{functionOffset(678)};
inline constexpr RoutineOf<&Text::getPos> getPos{functionOffset(680)};
inline constexpr RoutineOf<&Text::getSize> getSize{functionOffset(681)};
inline constexpr RoutineOf<&Text::setText> setText{functionOffset(682)};
inline constexpr RoutineOf<&Text::drawText> drawText{functionOffset(683)};
} // namespace text

namespace stateManager {
inline constexpr RoutineOf<&StateManager::pushState> pushState{functionOffset(322)};
} // namespace stateManager

} // namespace brindle::routines
