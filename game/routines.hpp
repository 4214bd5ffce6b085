// The game's routines that Brindle calls or hooks, other than the widget ones: one typed declaration
// each, grouped by the class that owns it. Member routines take their object first, as a pointer.
#pragma once

#include "game/function_offsets.hpp"
#include "game/game_address.hpp"
#include "game/game_types.hpp"
#include "game/render/font_renderer.hpp"
#include "game/render/quad_mesh.hpp"
#include "game/render/shader.hpp"
#include "game/render/texture_record.hpp"
#include "game/render/textured_quad_mesh.hpp"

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
using kwl::TexturedQuadMesh;
inline constexpr RoutineOf<&TexturedQuadMesh::init> init{functionOffset(38)};
inline constexpr RoutineOf<&TexturedQuadMesh::setSourceRect> setSourceRect{functionOffset(39)};
inline constexpr RoutineOf<&TexturedQuadMesh::setPos> setPos{functionOffset(41)};
} // namespace texturedQuadMesh

namespace textureRecord {
// Releases the record's contents; the caller frees its memory.
inline constexpr GameRoutine<void (*)(kwl::TextureRecord*)> destroy{functionOffset(92)};
} // namespace textureRecord

namespace quadMesh {
using kwl::QuadMesh;
inline constexpr RoutineOf<&QuadMesh::init> init{functionOffset(548)};
inline constexpr RoutineOf<&QuadMesh::setColor> setColor{functionOffset(549)};
inline constexpr RoutineOf<&QuadMesh::setPos> setPos{functionOffset(550)};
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
