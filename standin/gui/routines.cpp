/*
 * Builds the table that ties an offset in the game image to the function that does the routine's
 * work and to a readable name. guiRoutines hands it out as a span. A GameImage constructed from
 * that span writes a jump stub at each offset, leading to the paired address, so a call to image
 * base plus offset ends up in the function listed here. The functions are free functions rather
 * than methods, because a plain address is needed; the Text ones, for example, take the object as
 * their first argument.
 */
#include "standin/gui/routines.hpp"

#include <array>

#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/text.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"
#include "standin/render/textured_quad_mesh.hpp"

namespace {

// F is deduced as the whole function type, so a function of any signature can be passed without a
// cast at the call. The signature is lost in the result: the compiler can't notice a function
// paired with the wrong offset. imageRoutine in image.hpp puts a type back on when the routine is
// called.
template <typename F> void* address(F* f) {
    // A function pointer doesn't convert to void* by itself, and static_cast refuses it too. A
    // reinterpret_cast isn't allowed in a constant expression, which is why the table below is
    // const and not constexpr.
    return reinterpret_cast<void*>(f);
}

using namespace gui;

// The array's length is deduced from the entries, so adding a row needs no count to be changed,
// but each row must spell out GameRoutine for the deduction to work. Rows may stand in any order,
// since GameImage sorts its own copy. Offsets must lie at least 14 bytes apart, the size of a
// stub, or that constructor throws: 0x86830 and 0x86840 are 16 apart, which leaves two bytes
// between their stubs. The name goes into its error messages.
const std::array routines{
    GameRoutine{0x7C250, address(fontRendererConstruct), "FontRenderer::FontRenderer(texture, shader)"},
    GameRoutine{0x7C3F0, address(fontRendererConstructDefault), "FontRenderer::FontRenderer()"},
    GameRoutine{0xDFAA0, address(texturedQuadMeshInit), "TexturedQuadMesh::init"},
    GameRoutine{0xDFF70, address(texturedQuadMeshSetSourceRect), "TexturedQuadMesh::setSourceRect"},
    GameRoutine{0xE0180, address(texturedQuadMeshSetPos), "TexturedQuadMesh::setPos"},
    GameRoutine{0xE03F0, address(textureRecordDestroy), "TextureRecord::~TextureRecord"},
    GameRoutine{0xC4A30, address(quadMeshInit), "QuadMesh::init"},
    GameRoutine{0xC4E50, address(quadMeshSetColor), "QuadMesh::setColor"},
    GameRoutine{0xC4F30, address(quadMeshSetPos), "QuadMesh::setPos"},
    GameRoutine{0xC51A0, address(getTexture), "getTexture"},
    GameRoutine{0xCAE00, address(getShader), "getShader"},
    GameRoutine{0x2C770, address(buttonDestroy), "gui::Button::~Button"},
    GameRoutine{0x86AE0, address(buttonRender), "gui::Button::render"},
    GameRoutine{0x871F0, address(buttonMouseButtonInput), "gui::Button::mouseButtonInput"},
    GameRoutine{0x87270, address(buttonKeyInput), "gui::Button::keyInput"},
    GameRoutine{0x872D0, address(buttonInputSlot12), "gui::Button::inputSlot12"},
    GameRoutine{0x87300, address(buttonGetPos), "gui::Button::getPos"},
    GameRoutine{0x873C0, address(buttonGetSize), "gui::Button::getSize"},
    GameRoutine{0x87460, address(checkBoxRender), "gui::CheckBox::render"},
    GameRoutine{0x87C00, address(checkBoxMouseButtonInput), "gui::CheckBox::mouseButtonInput"},
    GameRoutine{0x87C90, address(checkBoxKeyInput), "gui::CheckBox::keyInput"},
    GameRoutine{0x87CE0, address(checkBoxGetPos), "gui::CheckBox::getPos"},
    GameRoutine{0x87DC0, address(checkBoxGetSize), "gui::CheckBox::getSize"},
    GameRoutine{0x8A3F0, address(contentBoxGetPos), "gui::ContentBox::getPos"},
    GameRoutine{0x8A5F0, address(contentBoxRender), "gui::ContentBox::render"},
    GameRoutine{0x8B440, address(contentBoxScrollInput), "gui::ContentBox::scrollInput"},
    GameRoutine{0x8B5B0, address(contentBoxMouseButtonInput), "gui::ContentBox::mouseButtonInput"},
    GameRoutine{0x8B8C0, address(contentBoxKeyInput), "gui::ContentBox::keyInput"},
    GameRoutine{0x8BA80, address(contentBoxSelect), "gui::ContentBox::select"},
    GameRoutine{0x8BAB0, address(contentBoxDeselect), "gui::ContentBox::deselect"},
    GameRoutine{0x1E780, address(elementInputSlot12), "gui::Element::inputSlot12"},
    GameRoutine{0x5AE60, address(elementGetCursorType), "gui::Element::getCursorType"},
    GameRoutine{0x8C940, address(imageRender), "gui::Image::render"},
    GameRoutine{0x8CA00, address(imageGetPos), "gui::Image::getPos"},
    GameRoutine{0x8CAE0, address(imageGetSize), "gui::Image::getSize"},
    GameRoutine{0x863E0, address(interfaceMouseInput), "gui::Interface::mouseInput"},
    GameRoutine{0x864E0, address(interfaceScrollInput), "gui::Interface::scrollInput"},
    GameRoutine{0x86580, address(interfaceMouseButtonInput), "gui::Interface::mouseButtonInput"},
    GameRoutine{0x86680, address(interfaceKeyInput), "gui::Interface::keyInput"},
    GameRoutine{0x86830, address(interfaceGetQuadMesh), "gui::Interface::getQuadMesh"},
    GameRoutine{0x86840, address(interfaceGetFontRenderer), "gui::Interface::getFontRenderer"},
    GameRoutine{0x86850, address(interfaceWindowSlot2), "gui::Interface::windowSlot2"},
    GameRoutine{0x8BCC0, address(textRender), "gui::Text::render"},
    GameRoutine{0x8C0E0, address(textGetPos), "gui::Text::getPos"},
    GameRoutine{0x8C1C0, address(textGetSize), "gui::Text::getSize"},
    GameRoutine{0x8C420, address(textSetText), "gui::Text::setText"},
    GameRoutine{0x8C5C0, address(textDrawText), "gui::Text::drawText"},
};

} // namespace

// The span points into the static array and copies nothing, so it stays valid while the program
// runs.
std::span<const GameRoutine> guiRoutines() {
    return routines;
}
