/*
 * Builds one projection matrix from a size and an offset and loads it into whichever of three
 * named shaders exist.
 */
#include "standin/render/projection.hpp"

#include <algorithm>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "standin/render/shader.hpp"

void uploadProjection(int width, int height, const int offset[2]) {
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)),
                   0.0f, -1.0f, 1.0f) *
        glm::translate(glm::mat4(1.0f),
                       glm::vec3(static_cast<float>(offset[0]), static_cast<float>(offset[1]), 0.0f));
    for (const char* name : {"textShader", "tex2DShader", "quadShader"}) {
        if (const Shader* shader = getShader(name)) {
            // glUniformMatrix4fv writes to the program in use, so each program must be made
            // current first.
            glUseProgram(shader->program);
            glUniformMatrix4fv(shader->projection, 1, GL_FALSE, glm::value_ptr(projection));
        }
    }
}
