// The game's graphics start-up.
#pragma once

// 0x954F0: GLFW, a window of width x height with an OpenGL 3.3 context (or what the driver offers), GLEW and
// the shaders; the window goes to the state manager. 0 on success.
int initGL(int width, int height);
