// The projection uniform "P" of the three shaders.
#pragma once

// P = ortho(0, width, height, 0, -1, 1) * translate(offset), loaded into every shader's "P"; a side
// of 0 counts as 1, so the matrix stays finite for an empty clip. The quad shader stays in use.
void uploadProjection(int width, int height, const int offset[2]);
