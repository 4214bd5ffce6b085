#include "game/render/textured_quad_mesh.hpp"

#include "game/render/shader.hpp"
#include "game/render/texture_record.hpp"
#include "game/routines.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

namespace kwl {

namespace {

void addName(std::vector<GLuint>& names, GLint name) {
    const auto value = static_cast<GLuint>(name);
    if (value != 0 && std::find(names.begin(), names.end(), value) == names.end()) {
        names.push_back(value);
    }
}

} // namespace

void TexturedQuadMesh::init() {
    brindle::routines::texturedQuadMesh::init(this);
}

void TexturedQuadMesh::setSourceRect(int x, int y, int w, int h) {
    brindle::routines::texturedQuadMesh::setSourceRect(this, x, y, w, h);
}

void TexturedQuadMesh::setPos(int x, int y, int w, int h) {
    brindle::routines::texturedQuadMesh::setPos(this, x, y, w, h);
}

// The game has no routine that releases a textured quad, and which of its fields name buffers is
// the game's business: the vertex array itself tells, through its index buffer and the source of
// each attribute.
TexturedQuadMesh::~TexturedQuadMesh() {
    if (vao == 0) {
        return;
    }
    glBindVertexArray(vao);
    std::vector<GLuint> buffers;
    GLint name = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &name);
    addName(buffers, name);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) {
        name = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &name);
        addName(buffers, name);
    }
    if (!buffers.empty()) {
        glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    }
    glDeleteVertexArrays(1, &vao);
}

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
