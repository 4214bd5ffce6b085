#include "standin/render/textured_quad_mesh.hpp"

#include <GL/glew.h>

#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"

namespace {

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

} // namespace

void texturedQuadMeshInit(TexturedQuadMesh* self) {
    glGenVertexArrays(1, &self->vao);
    glBindVertexArray(self->vao);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    self->indexBuffer = buffers[0];
    self->positionBuffer = buffers[1];
    self->uvBuffer = buffers[2];

    const GLuint triangles[6] = {0, 1, 2, 2, 3, 0};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, self->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangles, triangles, GL_STATIC_DRAW);

    const float width = self->texture != nullptr ? static_cast<float>(self->texture->width) : 0.0f;
    const float height = self->texture != nullptr ? static_cast<float>(self->texture->height) : 0.0f;
    float corners[8];
    rectangle(0, 0, width, height, corners);
    glBindBuffer(GL_ARRAY_BUFFER, self->positionBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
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
    if (self->uvBuffer == 0 || self->texture == nullptr || self->texture->width <= 0 ||
        self->texture->height <= 0) {
        return;
    }
    const float w = static_cast<float>(self->texture->width);
    const float h = static_cast<float>(self->texture->height);
    float uv[8];
    rectangle(static_cast<float>(x) / w, static_cast<float>(y) / h, static_cast<float>(x + width) / w,
              static_cast<float>(y + height) / h, uv);
    upload(self->uvBuffer, uv);
}

void texturedQuadMeshSetPos(TexturedQuadMesh* self, int x, int y, int width, int height) {
    if (self->positionBuffer == 0) {
        return;
    }
    float corners[8];
    rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
              static_cast<float>(y + height), corners);
    upload(self->positionBuffer, corners);
}

void texturedQuadMeshDraw(const TexturedQuadMesh* self) {
    if (self->vao == 0 || self->texture == nullptr || self->shader == nullptr) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(self->shader->program);
    glBindTexture(GL_TEXTURE_2D, self->texture->glName);
    glBindVertexArray(self->vao);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
