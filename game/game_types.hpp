// The game's own classes that Brindle's routine declarations name. Brindle's mirrors of them live in
// namespace kwl, apart from the game's; StateManager keeps the game's name.
#pragma once

struct StateManager;

namespace kwl {
class State;
class TitleScreen;
class OptionsScreen;
struct FontRenderer;
struct QuadMesh;
struct Shader;
struct TexturedQuadMesh;
struct TextureRecord;
} // namespace kwl
