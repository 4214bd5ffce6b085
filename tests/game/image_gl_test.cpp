// kwl::gui::Image built under a real GL context against the stand-in game's image: its texture from
// the game's map, its quad made with the game's shader and routine. Needs a display.
#include <filesystem>
#include <memory>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include "game/addresses.hpp"
#include "game/kwl/gui/image.hpp"
#include "game/render/texture_record.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"
#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/textured_quad_mesh.hpp"

namespace {

namespace fs = std::filesystem;

void writeImage(const fs::path& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 0xC0);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

class Images : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
        window = glfwCreateWindow(64, 64, "brindle image test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        // Has to be set before glewInit, which reads it when deciding which entry points to load.
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        // Needs both the current context and the entry points that glewInit has just loaded.
        createShaders();
        glGetError(); // what start-up left behind is not the image's
    }
    static void TearDownTestSuite() { glfwDestroyWindow(window); }

  protected:
    void SetUp() override {
        std::vector<::GameRoutine> all(guiRoutines().begin(), guiRoutines().end());
        all.insert(all.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
        image_ = std::make_unique<standin::GameImage>(all);
        brindle::setGameBase(image_->base());
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        std::string dir = (fs::temp_directory_path() / "brindle-images-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        home_ = fs::current_path();
        fs::current_path(dir_);
        fs::create_directory("icons");
    }
    void TearDown() override {
        image_.reset();
        // Leaves the temporary directory before it is deleted; the tests after this one start from
        // home_ again.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    static inline GLFWwindow* window = nullptr;
    std::unique_ptr<standin::GameImage> image_;
    fs::path dir_;
    fs::path home_;
};

TEST_F(Images, AnImageGetsAQuadOfItsTextureAndItsSize) {
    writeImage("icons/mod.png", 24, 18);
    const kwl::gui::Image first("mod.png", "icons");
    ASSERT_NE(first.quad, nullptr);
    // The two sides use different texture types for the same object, so only the addresses are
    // compared. The map's key is the folder, a slash and the file name.
    EXPECT_EQ(static_cast<const void*>(first.quad->texture), image_->textureMap().at("icons/mod.png"));
    EXPECT_EQ(first.quad->shader, brindle::routines::getShader.address()("tex2DShader"));
    EXPECT_NE(first.quad->vao, 0u); // built by the game's routine
    EXPECT_EQ(first.width, 24);
    EXPECT_EQ(first.height, 18);
    // The OR is 0 only when all four fields are 0.
    EXPECT_EQ(first.offsetX | first.offsetY | first.alignX | first.alignY, 0);

    // The same file again: the texture is shared, the quad is the image's own.
    const kwl::gui::Image second("mod.png", "icons");
    ASSERT_NE(second.quad, nullptr);
    EXPECT_NE(second.quad, first.quad);
    EXPECT_EQ(second.quad->texture, first.quad->texture);
    EXPECT_EQ(image_->textureMap().size(), 1u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The game's own routine built the quad; destroying it deletes what that routine made, and nothing
// of the texture or of another image's quad.
TEST_F(Images, DestroyingAQuadDeletesItsGlObjectsAndLeavesTheTexture) {
    writeImage("icons/mod.png", 24, 18);
    kwl::gui::Image image("mod.png", "icons");
    const kwl::gui::Image other("mod.png", "icons");
    ASSERT_NE(image.quad, nullptr);
    const auto& built = *reinterpret_cast<const ::TexturedQuadMesh*>(image.quad);
    const GLuint vao = built.vao;
    const GLuint buffers[3] = {built.indexBuffer, built.positionBuffer, built.uvBuffer};
    const GLuint texture = image.quad->texture->glName;
    // Shows that the name is live beforehand; otherwise the GL_FALSE below would prove nothing.
    ASSERT_EQ(glIsVertexArray(vao), GL_TRUE);

    kwl::gui::destroyQuad(image);
    EXPECT_EQ(image.quad, nullptr);
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);
    for (const GLuint buffer : buffers) {
        EXPECT_EQ(glIsBuffer(buffer), GL_FALSE) << buffer;
    }
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    EXPECT_EQ(glIsVertexArray(other.quad->vao), GL_TRUE);
    // Starts at -1 so that a query that writes nothing cannot pass for 0.
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    kwl::gui::destroyQuad(image); // no quad: nothing happens
    EXPECT_EQ(image.quad, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Images, AMissingFileGivesNoQuadAndIsNotTriedAgain) {
    const kwl::gui::Image missing("gone.png", "icons");
    EXPECT_EQ(missing.quad, nullptr);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);

    // The file now exists and would load, so a null quad below can only come from the remembered
    // failure.
    writeImage("icons/gone.png", 8, 8);
    const kwl::gui::Image again("gone.png", "icons");
    EXPECT_EQ(again.quad, nullptr);
    EXPECT_EQ(image_->textureMap().size(), 1u);
    // at throws for an unknown key, so this passes only if the entry is there and holds null.
    EXPECT_EQ(image_->textureMap().at("icons/gone.png"), nullptr); // the failure, kept
}

} // namespace
