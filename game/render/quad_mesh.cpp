/*
 * Building, colouring and placing go to the game's routines, while drawing and freeing make their
 * GL calls here. init must come before render, which uses the shader and the vertex array
 * unchecked.
 */
#include "game/render/quad_mesh.hpp"

#include "game/render/shader.hpp"
#include "game/routines.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace kwl {

namespace {

// Two triangles over the four corners.
constexpr std::array<std::uint32_t, 6> triangleIndices = {0, 1, 2, 2, 3, 0};

} // namespace

void QuadMesh::init() {
    brindle::routines::quadMesh::init(this);
}

void QuadMesh::setColor(float r, float g, float b, float a) {
    brindle::routines::quadMesh::setColor(this, r, g, b, a);
}

void QuadMesh::setPos(int x, int y, int w, int h) {
    brindle::routines::quadMesh::setPos(this, x, y, w, h);
}

void QuadMesh::release() {
    if (vao == 0) {
        return;
    }
    glBindVertexArray(vao);
    // glDeleteBuffers skips names that are 0, so unused entries do no harm.
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vao);
    vao = 0;
    std::fill(std::begin(buffers), std::end(buffers), 0u);
}

void QuadMesh::render() {
    if (mode != triangles) {
        if (vao != 0) {
            glBindVertexArray(vao);
            // The indices go in through GL_ARRAY_BUFFER because that binding is not part of the
            // vertex array: resetting it to 0 below leaves the array's own index buffer attached.
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBufferData(GL_ARRAY_BUFFER, sizeof triangleIndices, triangleIndices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        mode = triangles;
        count = triangleIndices.size();
    }
    glUseProgram(shader->program);
    glBindVertexArray(vao);
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace kwl
