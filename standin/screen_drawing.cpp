/*
 * Connects a root to the window and renderers and draws it back to front: clear, background quad,
 * then the elements in list order. makeRenderers prepares the quad and font that attachRoot only
 * stores as pointers, so both must outlive the root's use of them.
 */
#include "standin/screen_drawing.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"
#include "standin/render/viewport.hpp"

namespace standin {

void drawScreen(gui::Interface& root, QuadMesh& background, const float colour[4]) {
    int width = 0;
    int height = 0;
    root.getSize(&width, &height);
    if (width <= 0 || height <= 0) {
        return; // minimised
    }
    resetFullViewport(width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.02f, 0.02f, 0.04f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    quadMeshSetColor(&background, colour[0], colour[1], colour[2], colour[3]);
    quadMeshSetPos(&background, 0, 0, width, height);
    quadMeshDraw(&background);
    for (std::size_t i = 0; i < root.elements.size(); ++i) {
        root.elements[i]->render(&root);
    }
    if (root.viewportChanged) {
        resetFullViewport(width, height);
        root.viewportChanged = false;
    }
}

void attachRoot(gui::Interface& root, GLFWwindow* window, QuadMesh& quad, FontRenderer& font) {
    root.window = window;
    root.quadMesh = &quad;
    root.font = &font;
    root.viewportFn = &applyViewport;
    // applyViewport casts this pointer back to a GLFWwindow, so the two fields must be set as a
    // pair.
    root.viewportUser = window;
}

void makeRenderers(QuadMesh& quad, FontRenderer& font) {
    // createShaders must have run before this, or both getShader calls here give null.
    quad.shader = getShader("quadShader");
    quadMeshInit(&quad);
    fontRendererConstruct(&font, getTexture("pixelfont.png"), getShader("textShader"));
}

} // namespace standin
