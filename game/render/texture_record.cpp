/*
 * Lets delete and unique_ptr run the game's cleanup before freeing the memory.
 */
#include "game/render/texture_record.hpp"

#include "game/routines.hpp"

namespace kwl {

TextureRecord::~TextureRecord() {
    brindle::routines::textureRecord::destroy(this);
}

} // namespace kwl
