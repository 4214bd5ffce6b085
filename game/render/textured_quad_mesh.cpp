/*
 * Draws a textured rectangle from its vertex array, then unbinds both.
 */
#include "game/render/textured_quad_mesh.hpp"

#include "game/render/shader.hpp"
#include "game/render/texture_record.hpp"

#include <GL/glew.h>

namespace kwl {

void TexturedQuadMesh::render() const {
    constexpr GLsizei indices = 6;
    // Comes before the bind, since glBindTexture acts on the active unit.
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(shader->program);
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace kwl
