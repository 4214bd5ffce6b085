// The names by which the game hands out the shaders and the texture Brindle asks it for
// (routines::getShader, routines::getTexture).
#pragma once

namespace brindle::game_assets {

inline constexpr const char* quadShader = "quadShader";   // flat-colour quads
inline constexpr const char* tex2DShader = "tex2DShader"; // textured quads
inline constexpr const char* textShader = "textShader";   // the font's glyphs
inline constexpr const char* fontTexture = "pixelfont.png";

} // namespace brindle::game_assets
