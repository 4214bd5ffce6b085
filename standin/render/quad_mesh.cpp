/*
 * Keeps a coloured rectangle in GL buffers and draws it. quadMeshInit creates the vertex array and
 * buffers at their full size, the setters overwrite their contents, and quadMeshDraw uses them
 * with the mesh's shader. A zero buffer or vertex array name marks a mesh without GL objects, on
 * which the setters, draw and release do nothing.
 */
#include "standin/render/quad_mesh.hpp"

#include <GL/glew.h>

#include "standin/render/shader.hpp"

namespace {

enum Buffer { indices = 0, positions = 1, colours = 2 };

// Overwrites from the start without resizing, so bytes must not exceed what quadMeshInit
// allocated: 32 for positions, 64 for colours.
void upload(GLuint buffer, const float* data, GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace

void quadMeshInit(QuadMesh* self) {
    glGenVertexArrays(1, &self->vao);
    glGenBuffers(4, self->buffers);
    glBindVertexArray(self->vao);

    // Corners in order around the quad, so the fan and the triangles 0 1 2, 2 3 0 both cover it.
    const GLuint fan[4] = {0, 1, 2, 3};
    // Bound while the vertex array is bound, which records it; quadMeshDraw binds only the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, self->buffers[indices]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof fan, fan, GL_STATIC_DRAW);

    const float origin[8] = {};
    glBindBuffer(GL_ARRAY_BUFFER, self->buffers[positions]);
    glBufferData(GL_ARRAY_BUFFER, sizeof origin, origin, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    float white[16];
    for (float& c : white) {
        c = 1.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, self->buffers[colours]);
    glBufferData(GL_ARRAY_BUFFER, sizeof white, white, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Mode and count have to agree with the four indices stored above.
    self->mode = GL_TRIANGLE_FAN;
    self->count = 4;
}

void quadMeshSetColor(QuadMesh* self, float r, float g, float b, float a) {
    if (self->buffers[colours] == 0) {
        return;
    }
    // The same RGBA at each corner, so interpolation gives a flat colour.
    const float corner[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    upload(self->buffers[colours], corner, sizeof corner);
}

void quadMeshSetPos(QuadMesh* self, int x, int y, int width, int height) {
    if (self->buffers[positions] == 0) {
        return;
    }
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = left + static_cast<float>(width);
    const float bottom = top + static_cast<float>(height);
    // For 10, 20, 100, 50 the corners are (10, 20), (110, 20), (110, 70), (10, 70).
    const float corners[8] = {left, top, right, top, right, bottom, left, bottom};
    upload(self->buffers[positions], corners, sizeof corners);
}

void quadMeshDraw(const QuadMesh* self) {
    if (self->vao == 0 || self->shader == nullptr) {
        return;
    }
    glUseProgram(self->shader->program);
    glBindVertexArray(self->vao);
    glDrawElements(self->mode, static_cast<GLsizei>(self->count), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void quadMeshRelease(QuadMesh* self) {
    if (self->vao == 0) {
        return;
    }
    glDeleteBuffers(4, self->buffers);
    glDeleteVertexArrays(1, &self->vao);
    self->vao = 0;
    // With the names cleared, a second release or a later setter does nothing.
    for (std::uint32_t& b : self->buffers) {
        b = 0;
    }
}
