// The game's function table behind getFuncAddr: 834 ids, each an offset from gameBase in game version
// "0.2.1.4". This file is the one place the offsets are kept; an import from the game's build fills
// the rows that are unknown here. An unknown row holds 0, and getFuncAddr answers null for it.
#pragma once

#include <array>
#include <cstdint>

namespace brindle {

inline constexpr std::uint32_t gameFunctionCount = 834;

struct FunctionRow {
    std::uint16_t id;
    std::uint32_t offset;
};

// The rows known here, by id, each named by its routine. Rows that Brindle's own code does not call
// are there for mods; which routines they are is the game's business, so they go unnamed here.
inline constexpr FunctionRow knownFunctionRows[] = {
    {0, 0x73D0},     // not called by Brindle
    {1, 0x7680},     // not called by Brindle
    {30, 0x7C250},   // FontRenderer::FontRenderer (texture, shader)
    {31, 0x7C3F0},   // FontRenderer::FontRenderer (default)
    {38, 0xDFAA0},   // TexturedQuadMesh::init
    {39, 0xDFF70},   // TexturedQuadMesh::setSourceRect
    {41, 0xE0180},   // TexturedQuadMesh::setPos
    {92, 0xE03F0},   // TextureRecord::~TextureRecord
    {125, 0xE13D0},  // TitleScreen::init (hooked)
    {150, 0x81B40},  // a game state's key-input handler (hooked)
    {215, 0x954F0},  // initGL (hooked)
    {299, 0xC6ED0},  // loadSettings (hooked)
    {300, 0xC7D30},  // saveSettings (hooked)
    {301, 0xC84C0},  // OptionsScreen::init (hooked)
    {322, 0xD41E0},  // StateManager::pushState
    {323, 0x73C0},   // not called by Brindle
    {548, 0xC4A30},  // QuadMesh::init
    {549, 0xC4E50},  // QuadMesh::setColor
    {550, 0xC4F30},  // QuadMesh::setPos
    {552, 0xC51A0},  // getTexture
    {554, 0xCAE00},  // getShader
    {598, 0x106D60}, // not called by Brindle
    {599, 0x2C770},  // gui::Button::~Button
    {600, 0x86AE0},  // gui::Button slot 0 render
    {601, 0x871F0},  // gui::Button slot 9 mouseButtonInput
    {602, 0x87270},  // gui::Button slot 10 keyInput
    {604, 0x872D0},  // gui::Button slot 12
    {606, 0x87300},  // gui::Button slot 5 getPos
    {607, 0x873C0},  // gui::Button slot 6 getSize
    {609, 0x87460},  // gui::CheckBox slot 0 render
    {610, 0x87C00},  // gui::CheckBox slot 9 mouseButtonInput
    {611, 0x87C90},  // gui::CheckBox slot 10 keyInput
    {612, 0x87CE0},  // gui::CheckBox slot 5 getPos
    {613, 0x87DC0},  // gui::CheckBox slot 6 getSize
    {622, 0x8A3F0},  // gui::ContentBox slot 5 getPos
    {626, 0x8A5F0},  // gui::ContentBox slot 0 render
    {632, 0x8B440},  // gui::ContentBox slot 8 scrollInput
    {633, 0x8B5B0},  // gui::ContentBox slot 9 mouseButtonInput
    {634, 0x8B8C0},  // gui::ContentBox slot 10 keyInput
    {635, 0x8BA80},  // gui::ContentBox slot 13 select
    {636, 0x8BAB0},  // gui::ContentBox slot 14 deselect
    {642, 0x1E780},  // gui::Element slot 12 (check box and content box)
    {643, 0x5AE60},  // gui::Element::getCursorType, slot 15 of every element
    {646, 0x8C940},  // gui::Image slot 0 render
    {647, 0x8CA00},  // gui::Image slot 5 getPos
    {648, 0x8CAE0},  // gui::Image slot 6 getSize
    {652, 0x863E0},  // gui::Interface::mouseInput
    {653, 0x864E0},  // gui::Interface::scrollInput
    {654, 0x86580},  // gui::Interface::mouseButtonInput
    {655, 0x86680},  // gui::Interface::keyInput
    {656, 0x86830},  // gui::Interface, Window slot 0 getQuadMesh
    {657, 0x86840},  // gui::Interface, Window slot 1 getFontRenderer
    {658, 0x86850},  // gui::Interface, Window slot 2
    {678, 0x8BCC0},  // gui::Text slot 0 render
    {680, 0x8C0E0},  // gui::Text slot 5 getPos
    {681, 0x8C1C0},  // gui::Text slot 6 getSize
    {682, 0x8C420},  // gui::Text::setText
    {683, 0x8C5C0},  // gui::Text::drawText
    {833, 0xAC0B0},  // not called by Brindle
};

// The whole table, 0 where the offset is unknown here.
inline constexpr std::array<std::uint32_t, gameFunctionCount> gameFunctionOffsets = [] {
    std::array<std::uint32_t, gameFunctionCount> table{};
    for (const FunctionRow& row : knownFunctionRows) {
        table[row.id] = row.offset;
    }
    return table;
}();

// Each id appears once and below the count; each known offset once, between the table's smallest
// (id 323) and its largest (id 598).
consteval bool rowsAreConsistent() {
    constexpr std::uint32_t smallest = 0x73C0;
    constexpr std::uint32_t largest = 0x106D60;
    for (const FunctionRow& row : knownFunctionRows) {
        if (row.id >= gameFunctionCount || row.offset < smallest || row.offset > largest) {
            return false;
        }
        for (const FunctionRow& other : knownFunctionRows) {
            if (&other != &row && (other.id == row.id || other.offset == row.offset)) {
                return false;
            }
        }
    }
    return gameFunctionOffsets[323] == smallest && gameFunctionOffsets[598] == largest;
}
static_assert(rowsAreConsistent());

// The offset of a known id, checked when compiled: Brindle's own code names routines by id.
consteval std::uint32_t functionOffset(std::uint32_t id) {
    if (id >= gameFunctionCount || gameFunctionOffsets[id] == 0) {
        throw "no offset is known for this id";
    }
    return gameFunctionOffsets[id];
}

} // namespace brindle
