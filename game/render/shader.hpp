// The game's shader object, as far as Brindle reads it; the game builds and owns every one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kwl {

struct Shader {
    std::uint32_t program; // the OpenGL program name
    // The game's other fields follow; Brindle never reads them nor makes a Shader.
};
static_assert(offsetof(Shader, program) == 0);

} // namespace kwl
