// The game's three shader programs, each with the projection uniform "P" (window pixels, top left).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Shader {
    std::uint32_t program = 0;
    std::int32_t projection = -1; // location of "P"
    std::int32_t color = -1;      // location of "textColor", text shader only
    std::int32_t sampler = -1;    // location of "tex", textured shaders only
};
static_assert(offsetof(Shader, program) == 0);
static_assert(sizeof(Shader) == 16);

// Compiles "quadShader", "tex2DShader" and "textShader"; needs the GL context and GLEW. Calling it
// again replaces the programs (the Shader objects keep their addresses).
void createShaders();

// 0xCAE00: null for a name that is not one of the three, or before createShaders.
Shader* getShader(const std::string& name);
