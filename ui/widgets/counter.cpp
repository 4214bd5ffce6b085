/*
 * Draws a badge image and, over it, a number made of single digits. The counters share one digit
 * quad, made on first need and then moved and redrawn for each digit. A missing badge or a missing
 * digit atlas drops only its own part of the drawing.
 */
#include "ui/widgets/counter.hpp"

#include "game/kwl/gui/button.hpp"
#include "game/render/asset_names.hpp"
#include "game/render/load_texture.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"
#include "ui/modloader_assets.hpp"
#include "ui/widgets/digit_cells.hpp"

kwl::TexturedQuadMesh* counterDigitQuad = nullptr;

namespace {

void makeDigitQuad() {
    kwl::TextureRecord* atlas = brindle::loadTexture(brindle::assets::digitAtlas, brindle::assets::folder);
    if (atlas == nullptr) {
        return; // the texture map remembers the failure: the next counter learns it at once
    }
    auto* quad = new kwl::TexturedQuadMesh{};
    quad->texture = atlas;
    quad->shader = brindle::routines::getShader(brindle::game_assets::tex2DShader);
    quad->init();
    // Set only once the quad is initialised, so a non-null pointer means it can be drawn with.
    // After a failed load it stays null and the next counter built from a file name tries again.
    counterDigitQuad = quad;
}

} // namespace

Counter::Counter(const std::string& fileName) : kwl::gui::Image(fileName, brindle::assets::folder) {
    if (counterDigitQuad == nullptr) {
        makeDigitQuad();
    }
}

void Counter::setCount(std::uint32_t n) {
    // Both fields change together because render tests count but draws digits; writing count alone
    // would leave the old number showing.
    count = n;
    digits = std::to_string(n);
}

void Counter::render(const kwl::gui::Window* w) {
    if (count == 0) {
        return;
    }
    int x = 0;
    int y = 0;
    if (quad != nullptr) {
        getPos(w, &x, &y);
    } else {
        // The game's image routines never see an image without a quad: a 0 x 0 button with the same
        // offsets and alignment is placed as the image would be.
        kwl::gui::Button probe;
        probe.offsetX = offsetX;
        probe.offsetY = offsetY;
        probe.alignX = alignX;
        probe.alignY = alignY;
        probe.width = 0;
        probe.height = 0;
        probe.getPos(w, &x, &y);
    }
    const brindle::PixelRect background{x, y, brindle::scaledLength(width, scale),
                                        brindle::scaledLength(height, scale)};
    if (quad != nullptr) {
        quad->setPos(background.x, background.y, background.width, background.height);
        quad->render();
    }
    if (counterDigitQuad == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const brindle::PixelRect target = brindle::counterDigitRect(background, scale, i, digits.size());
        // The character '7' becomes 7, which lies in column 2, row 1 of the atlas.
        const brindle::PixelRect cell = brindle::digitSourceCell(digits[i] - '0');
        counterDigitQuad->setPos(target.x, target.y, target.width, target.height);
        counterDigitQuad->setSourceRect(cell.x, cell.y, cell.width, cell.height);
        // Drawn before the next pass, since the quad holds just one position and one cell at a
        // time.
        counterDigitQuad->render();
    }
}
