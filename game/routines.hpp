// The game's routines that Brindle calls or hooks, other than the widget ones: one typed declaration
// each, grouped by the class that owns it. Member routines take their object first, as a pointer.
#pragma once

#include "game/function_offsets.hpp"
#include "game/game_address.hpp"
#include "game/game_types.hpp"

#include <string>

namespace brindle::routines {

namespace fontRenderer {
// Builds a renderer in place with the given font texture and text shader.
inline constexpr GameRoutine<void (*)(kwl::FontRenderer*, kwl::TextureRecord*, kwl::Shader*)> constructWith{
    functionOffset(30)};
// Builds a renderer in place without texture or shader; makes no GL call.
inline constexpr GameRoutine<void (*)(kwl::FontRenderer*)> construct{functionOffset(31)};
} // namespace fontRenderer

namespace texturedQuadMesh {
// Texture and shader are set beforehand.
inline constexpr GameRoutine<void (*)(kwl::TexturedQuadMesh*)> init{functionOffset(38)};
// Texture pixels from the top left.
inline constexpr GameRoutine<void (*)(kwl::TexturedQuadMesh*, int x, int y, int w, int h)> setSourceRect{
    functionOffset(39)};
// Window pixels.
inline constexpr GameRoutine<void (*)(kwl::TexturedQuadMesh*, int x, int y, int w, int h)> setPos{
    functionOffset(41)};
} // namespace texturedQuadMesh

namespace textureRecord {
// Releases the record's contents; the caller frees its memory.
inline constexpr GameRoutine<void (*)(kwl::TextureRecord*)> destroy{functionOffset(92)};
} // namespace textureRecord

namespace quadMesh {
// The shader is set beforehand.
inline constexpr GameRoutine<void (*)(kwl::QuadMesh*)> init{functionOffset(548)};
inline constexpr GameRoutine<void (*)(kwl::QuadMesh*, float r, float g, float b, float a)> setColor{
    functionOffset(549)};
// Window pixels.
inline constexpr GameRoutine<void (*)(kwl::QuadMesh*, int x, int y, int w, int h)> setPos{
    functionOffset(550)};
} // namespace quadMesh

// A texture of the game's assets by file name (game_assets::fontTexture).
inline constexpr GameRoutine<kwl::TextureRecord* (*)(const std::string& fileName)> getTexture{
    functionOffset(552)};
// One of the game's shaders by name (game_assets).
inline constexpr GameRoutine<kwl::Shader* (*)(const std::string& name)> getShader{functionOffset(554)};

// The six routines Brindle hooks. Each detour reaches the game's own code only through `original`,
// which the hook table fills when it creates the hook.

// The game's graphics start-up: makes the window and the GL context.
inline HookedRoutine<int (*)(int width, int height)> initGL{functionOffset(215)};

namespace titleScreen {
inline HookedRoutine<void (*)(kwl::TitleScreen* screen, StateManager& manager)> init{functionOffset(125)};
} // namespace titleScreen

namespace optionsScreen {
inline HookedRoutine<void (*)(kwl::OptionsScreen* screen, StateManager& manager)> init{functionOffset(301)};
} // namespace optionsScreen

namespace settings {
inline HookedRoutine<void (*)()> load{functionOffset(299)};
inline HookedRoutine<void (*)()> save{functionOffset(300)};
} // namespace settings

namespace state {
// A game state's key-input handler.
inline HookedRoutine<void (*)(kwl::State* state, StateManager& manager, int key, int scancode, int action,
                              int mods)>
    keyInput{functionOffset(150)};
} // namespace state

} // namespace brindle::routines
