/*
 * Builds an image from a texture file and hands drawing, placing and measuring to the game's
 * routines, which are given the object itself. The setters store their value unchecked and call
 * nothing.
 */
#include "game/kwl/gui/image.hpp"

#include "game/kwl/routines.hpp"
#include "game/render/asset_names.hpp"
#include "game/render/load_texture.hpp"
#include "game/render/texture_record.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"

namespace kwl::gui {

namespace game = brindle::routines::image;

// The quad stays until its owner destroys it (destroyQuad): images are copied, and copies share it.
Image::Image(const std::string& fileName, const std::string& directory) {
    kwl::TextureRecord* record = brindle::loadTexture(fileName, directory);
    // Leaving before the allocation means a failed load has no quad to release.
    if (record == nullptr) {
        return;
    }
    quad = new TexturedQuadMesh();
    quad->texture = record;
    quad->shader = brindle::routines::getShader(brindle::game_assets::tex2DShader);
    quad->init();
    // The element takes the size of its texture record: a record of 64 x 32 gives width 64 and
    // height 32.
    width = record->width;
    height = record->height;
}

void destroyQuad(Image& image) {
    // Deleting null does nothing, so an image whose texture did not load may be passed too. Only
    // this image's pointer is reset: a copy still holds the address of the destroyed quad.
    delete image.quad;
    image.quad = nullptr;
}

void Image::render(const Window* w) {
    game::render(this, w);
}
void Image::setAlignX(int value) {
    alignX = value;
}
void Image::setAlignY(int value) {
    alignY = value;
}
void Image::setOffsetX(int value) {
    offsetX = value;
}
void Image::setOffsetY(int value) {
    offsetY = value;
}
void Image::getPos(const Window* w, int* x, int* y) {
    game::getPos(this, w, x, y);
}
void Image::getSize(const Window* w, int* width, int* height) {
    game::getSize(this, w, width, height);
}

} // namespace kwl::gui
