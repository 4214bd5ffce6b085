#include "tests/startup/host_image.hpp"

#include "game/render/font_renderer.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_image.hpp"

#include <array>

extern "C" {
// Read by Brindle's capture of gameBase (through the dynamic symbol table) as the main module's base.
__attribute__((visibility("default"))) std::uintptr_t hostImageBase = 0;
}

namespace brindle::test {

namespace {

// Trivially destructible, so they still hold after every other static object of the program is gone.
GameImage* image = nullptr;
std::array<const kwl::FontRenderer*, noteLimit> fonts{};
std::size_t fontCount = 0;

void buildDefaultFont(kwl::FontRenderer* self) {
    // Field by field: the mirror's own constructor is the one calling here.
    self->texture = nullptr;
    self->shader = nullptr;
    self->charWidth = 6;
    self->charHeight = 8;
    self->unk18 = self->unk1C = self->unk20 = self->unk24 = 0;
    if (fontCount < fonts.size()) {
        fonts[fontCount] = self;
    }
    ++fontCount;
}

// Priority 101, like Brindle's capture of gameBase; this object comes first on the link line, so it
// runs first. The image is never unmapped: Brindle's objects use it until the process is gone.
__attribute__((constructor(101))) void makeHostImage() {
    image = new GameImage();
    image->placeJump(routines::fontRenderer::construct.offset,
                     reinterpret_cast<const void*>(&buildDefaultFont));
    image->seal();
    hostImageBase = image->base();
}

} // namespace

std::size_t defaultFontsBuilt() {
    return fontCount;
}

const kwl::FontRenderer* defaultFontBuilt(std::size_t index) {
    return index < fonts.size() ? fonts[index] : nullptr;
}

} // namespace brindle::test
