// The mod menu's projection: window pixels from the top left, shifted by a drawing offset.
#include "ui/mod_menu/state_mod_menu.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "game/render/shader.hpp"

namespace brindle {
namespace {

glm::mat4 pixelProjection(int width, int height, int offsetX, int offsetY) {
    return glm::translate(
        glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f),
        glm::vec3(static_cast<float>(offsetX), static_cast<float>(offsetY), 0.0f));
}

// Text first, the quad shader last: its program stays current.
void upload(const StateModMenu& menu) {
    for (const kwl::Shader* shader : {menu.textShader, menu.tex2DShader, menu.quadShader}) {
        if (shader == nullptr) {
            continue; // a shader the game does not have
        }
        glUseProgram(shader->program);
        glUniformMatrix4fv(glGetUniformLocation(shader->program, "P"), 1, GL_FALSE,
                           glm::value_ptr(menu.projection));
    }
}

} // namespace

void StateModMenu::updateProjection(const int size[2], const int offset[2]) {
    projection = pixelProjection(size[0], size[1], offset[0], offset[1]);
    upload(*this);
}

void viewportCallback(void* user, const int rect[4], const int offset[2]) {
    int width = 0;
    int height = 0;
    glfwGetWindowSize(static_cast<GLFWwindow*>(user), &width, &height);
    // GL counts rows from the bottom.
    glViewport(rect[0], height - rect[1] - rect[3], rect[2], rect[3]);
    modMenu.projection = pixelProjection(rect[2], rect[3], offset[0], offset[1]);
    upload(modMenu);
}

} // namespace brindle
