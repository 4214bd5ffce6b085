/*
 * Manages the GL buffers of textured rectangles and draws them. texturedQuadMeshInit creates a
 * vertex array with one index buffer and separate buffers for positions and texture coordinates,
 * so the setters can rewrite either one without touching the other. Drawing then only binds the
 * mesh's program, texture and vertex array. While tracing is on, the setters also remember what
 * each mesh was given and report where it lands in the window.
 */
#include "standin/render/textured_quad_mesh.hpp"

#include <algorithm>
#include <map>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "standin/render/line_trace.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"
#include "standin/trace.hpp"

namespace {

// Overwrites the eight floats in place. The buffer must already have its storage from
// texturedQuadMeshInit, since glBufferSubData does not allocate any.
void upload(GLuint buffer, const float (&corners)[8]) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Top left, top right, bottom right, bottom left.
void rectangle(float left, float top, float right, float bottom, float (&corners)[8]) {
    const float values[8] = {left, top, right, top, right, bottom, left, bottom};
    for (int i = 0; i < 8; ++i) {
        corners[i] = values[i];
    }
}

// What each mesh was last given, kept only while tracing: its rectangle in drawing units and the
// texture pixels it shows.
struct Placement {
    int rect[4] = {};
    int source[4] = {};
};

std::map<const TexturedQuadMesh*, Placement>& placements() {
    static std::map<const TexturedQuadMesh*, Placement> all;
    return all;
}

// A record of where the quad lands in the window, through the projection of its own shader.
void tracePlacement(const TexturedQuadMesh* self, const Placement& p) {
    // Stays all zero when the mesh has no shader or the shader has no P.
    float projection[16] = {};
    if (self->shader != nullptr) {
        const GLint location = glGetUniformLocation(self->shader->program, "P");
        if (location >= 0) {
            glGetUniformfv(self->shader->program, location, projection);
        }
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    int windowWidth = 0;
    // Fallback for when no GLFW window is current: the top edge of the viewport then counts as the
    // top of the window.
    int windowHeight = viewport[1] + viewport[3];
    if (GLFWwindow* current = glfwGetCurrentContext()) {
        glfwGetWindowSize(current, &windowWidth, &windowHeight);
    }
    const LinePlace corner =
        placeLine(projection, viewport, windowHeight, p.rect[0], p.rect[1], p.rect[2], p.rect[3]);
    // Places the opposite corner as a rectangle of no size, so that the difference of the two
    // places gives the size in the window. A rectangle of 30 by 40 at 10, 20 has its opposite
    // corner at 40, 60.
    const LinePlace far =
        placeLine(projection, viewport, windowHeight, p.rect[0] + p.rect[2], p.rect[1] + p.rect[3], 0, 0);
    const int rect[4] = {corner.x, corner.y, far.x - corner.x, far.y - corner.y};
    standin::trace::quad(texturePath(self->texture), rect, p.source, corner.visible);
}

} // namespace

void texturedQuadMeshInit(TexturedQuadMesh* self) {
    // The records are keyed by address, so a new mesh at the address of an earlier one would
    // otherwise inherit its rectangle and source.
    placements().erase(self);
    glGenVertexArrays(1, &self->vao);
    glBindVertexArray(self->vao);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    self->indexBuffer = buffers[0];
    self->positionBuffer = buffers[1];
    self->uvBuffer = buffers[2];

    // Both triangles share the diagonal from corner 0 (top left) to corner 2 (bottom right), in
    // the corner order of rectangle.
    const GLuint triangles[6] = {0, 1, 2, 2, 3, 0};
    // The vertex array remembers the index buffer binding, so this must happen while the vertex
    // array is bound, and the buffer must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, self->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangles, triangles, GL_STATIC_DRAW);

    // Without a texture the quad starts with no size.
    const float width = self->texture != nullptr ? static_cast<float>(self->texture->width) : 0.0f;
    const float height = self->texture != nullptr ? static_cast<float>(self->texture->height) : 0.0f;
    float corners[8];
    rectangle(0, 0, width, height, corners);
    glBindBuffer(GL_ARRAY_BUFFER, self->positionBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound at this moment as the source of location 0, "position" in the
    // textured vertex shader. Unbinding GL_ARRAY_BUFFER later does not change that.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    float uv[8];
    rectangle(0, 0, 1, 1, uv);
    glBindBuffer(GL_ARRAY_BUFFER, self->uvBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof uv, uv, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void texturedQuadMeshSetSourceRect(TexturedQuadMesh* self, int x, int y, int width, int height) {
    // Besides skipping a mesh that has no buffers yet, this keeps the divisions below from
    // dividing by zero.
    if (self->uvBuffer == 0 || self->texture == nullptr || self->texture->width <= 0 ||
        self->texture->height <= 0) {
        return;
    }
    const float w = static_cast<float>(self->texture->width);
    const float h = static_cast<float>(self->texture->height);
    float uv[8];
    // Turns texture pixels into fractions of the texture. In a 64 by 32 texture, the 16 by 8 part
    // at 16, 8 runs from 0.25, 0.25 to 0.5, 0.5.
    rectangle(static_cast<float>(x) / w, static_cast<float>(y) / h, static_cast<float>(x + width) / w,
              static_cast<float>(y + height) / h, uv);
    upload(self->uvBuffer, uv);
    if (standin::trace::enabled()) {
        // Creates an empty record when the mesh has none, so a source set before any position is
        // traced with a rectangle of zeros.
        Placement& p = placements()[self];
        const int source[4] = {x, y, width, height};
        std::copy(source, source + 4, p.source);
        tracePlacement(self, p);
    }
}

void texturedQuadMeshSetPos(TexturedQuadMesh* self, int x, int y, int width, int height) {
    if (self->positionBuffer == 0) {
        return;
    }
    float corners[8];
    rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
              static_cast<float>(y + height), corners);
    upload(self->positionBuffer, corners);
    if (standin::trace::enabled()) {
        Placement& p = placements()[self];
        // A source width of 0 marks a record whose part was not set.
        if (p.source[2] == 0 && self->texture != nullptr) {
            // Not given a part yet: the quad shows its whole texture.
            p.source[2] = self->texture->width;
            p.source[3] = self->texture->height;
        }
        const int rect[4] = {x, y, width, height};
        std::copy(rect, rect + 4, p.rect);
        tracePlacement(self, p);
    }
}

void texturedQuadMeshDraw(const TexturedQuadMesh* self) {
    // The shader may be null as well, because getShader gives null before createShaders has run.
    if (self->vao == 0 || self->texture == nullptr || self->shader == nullptr) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(self->shader->program);
    glBindTexture(GL_TEXTURE_2D, self->texture->glName);
    glBindVertexArray(self->vao);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // The vertex array and texture are unbound again, but the program stays in use.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
