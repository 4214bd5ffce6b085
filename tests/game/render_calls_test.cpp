// The GL calls of Brindle's quad meshes and of its graphics start-up, recorded without a GL context.
#include "game/graphics_startup.hpp"
#include "game/render/load_texture.hpp"
#include "game/render/quad_mesh.hpp"
#include "game/render/shader.hpp"
#include "game/render/texture_record.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"
#include "tests/game/gl_calls.hpp"
#include "tests/startup/game_image.hpp"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {
namespace {

using Calls = std::vector<std::string>;
using test::glCalls;

// GL's number for a triangle fan, a mode in which four indices are enough for a quad. The other
// mode expected below, 4, is separate triangles, which need six.
constexpr unsigned triangleFan = 6;

// Gives each test a fresh image, a shader and an empty call log. The tests then compare the whole
// log, so an extra, missing or reordered GL call fails them.
class RenderCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every game routine of this image returns at once (the texture record's destructor among them).
        image_.seal();
        // Has to precede any mesh or texture record a test makes, since their game routines are
        // found from this base.
        setGameBase(image_.base());
        test::recordGlCalls();
    }

    // A mesh as the game's init leaves it: a fan of four indices.
    static void makeFan(kwl::QuadMesh& mesh, kwl::Shader& shader, unsigned vao) {
        mesh.shader = &shader;
        mesh.vao = vao;
        // Buffer names are filled in only along with a vertex array. They all differ, so the log
        // shows which one was uploaded to and in what order they are deleted.
        if (vao != 0) {
            mesh.buffers[0] = 21;
            mesh.buffers[1] = 22;
            mesh.buffers[2] = 23;
            mesh.buffers[3] = 24;
        }
        mesh.mode = triangleFan;
        mesh.count = 4;
    }

    // As a fixture member it outlives the objects local to a test body, whose destructors may
    // still call into the image.
    test::GameImage image_;
    kwl::Shader shader_{11};
};

TEST_F(RenderCalls, ADeclaredMeshStartsAsTwoTrianglesWithoutGlObjects) {
    const kwl::QuadMesh mesh;
    EXPECT_EQ(mesh.shader, nullptr);
    EXPECT_EQ(mesh.vao, 0u);
    for (const unsigned buffer : mesh.buffers) {
        EXPECT_EQ(buffer, 0u);
    }
    EXPECT_EQ(mesh.mode, 4u);
    EXPECT_EQ(mesh.count, 6u);
}

// A fan gets six indices of 4 bytes, hence the 24 in glBufferData, written to the first buffer
// (21) before the draw. Without a vertex array the upload is skipped, yet mode and count still
// change to 4 and 6.
TEST_F(RenderCalls, QuadMeshUploadsTheTriangleIndicesOnlyWhenNotYetTriangles) {
    struct Case {
        const char* name;
        unsigned vao;
        bool fan;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"already triangles",
         5,
         false,
         {"glUseProgram 11", "glBindVertexArray 5", "glDrawElements 4, 6, 5125, 0", "glBindVertexArray 0"}},
        {"fan with a vertex array",
         5,
         true,
         {"glBindVertexArray 5", "glBindBuffer 34962, 21", "glBufferData 34962, 24, 35044",
          "glBindBuffer 34962, 0", "glUseProgram 11", "glBindVertexArray 5", "glDrawElements 4, 6, 5125, 0",
          "glBindVertexArray 0"}},
        {"fan without a vertex array",
         0,
         true,
         {"glUseProgram 11", "glBindVertexArray 0", "glDrawElements 4, 6, 5125, 0", "glBindVertexArray 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kwl::QuadMesh mesh;
        if (c.fan) {
            makeFan(mesh, shader_, c.vao);
        } else {
            mesh.shader = &shader_;
            mesh.vao = c.vao;
        }
        // Restarts the log, so that each case is compared with its own calls alone.
        test::recordGlCalls();
        mesh.render();
        EXPECT_EQ(glCalls, c.calls);
        EXPECT_EQ(mesh.mode, 4u);
        EXPECT_EQ(mesh.count, 6u);
        if (c.fan && c.vao != 0) {
            // The triangles 0, 1, 2 and 2, 3, 0 share the edge from 0 to 2 and cover the same quad
            // as the fan 0, 1, 2, 3.
            EXPECT_EQ(test::uploadedIndices, (std::vector<unsigned>{0, 1, 2, 2, 3, 0}));
        }
        mesh.vao = 0; // its names are made up: nothing to release
    }
}

TEST_F(RenderCalls, QuadMeshReleasesItsGlObjectsOnlyWhenItHasAVertexArray) {
    {
        // The inner block ends the mesh's life, so its destructor has run before the log is
        // checked.
        kwl::QuadMesh mesh;
        makeFan(mesh, shader_, 0);
    }
    EXPECT_EQ(glCalls, Calls{});
    {
        kwl::QuadMesh mesh;
        makeFan(mesh, shader_, 5);
    }
    // The log was not restarted after the first block. This exact match relies on that block
    // having recorded nothing.
    EXPECT_EQ(glCalls,
              (Calls{"glBindVertexArray 5", "glDeleteBuffers 4: 21 22 23 24", "glDeleteVertexArrays 1, 5"}));
}

TEST_F(RenderCalls, TexturedQuadMeshDrawsWithTextureUnitZero) {
    kwl::TextureRecord texture;
    texture.glName = 9;
    kwl::TexturedQuadMesh mesh;
    mesh.texture = &texture;
    mesh.shader = &shader_;
    mesh.vao = 3;
    mesh.render();
    // The default mesh is already triangles, so no upload appears. The texture is unbound last,
    // leaving no binding behind for later draws.
    EXPECT_EQ(glCalls, (Calls{"glActiveTexture 33984", "glUseProgram 11", "glBindTexture 3553, 9",
                              "glBindVertexArray 3", "glDrawElements 4, 6, 5125, 0", "glBindVertexArray 0",
                              "glBindTexture 3553, 0"}));
    mesh.vao = 0; // a made-up name: nothing to release
}

// The game's start-up comes first with its arguments untouched; GLEW's status is the answer.
TEST_F(RenderCalls, GraphicsStartUpRunsTheGameFirstAndAnswersGlewsStatus) {
    // A static local needs no capture, which keeps the lambda convertible to a plain function
    // pointer.
    static std::vector<std::string>* log = &glCalls;
    routines::initGL.original = [](int width, int height) {
        log->push_back("initGL " + std::to_string(width) + ", " + std::to_string(height));
        // Differs from both GLEW statuses below, so a hook that passed on the game's answer would
        // fail.
        return 7;
    };
    for (const unsigned status : {0u, 4u}) {
        test::recordGlCalls();
        // Cleared in each pass, so a value left by the previous one cannot satisfy the expected
        // "glewInit 1".
        glewExperimental = GL_FALSE;
        test::glewInitStatus = status;
        EXPECT_EQ(glInitHook(1280, 720), static_cast<int>(status));
        EXPECT_EQ(glCalls, (Calls{"initGL 1280, 720", "glfwInit", "glewInit 1"}));
    }
    // The routine entry is shared beyond this test, so the lambda must not stay in it.
    routines::initGL.original = nullptr;
}

// The key is the path library's join, textual: the platform's separator goes in unless the directory is
// empty or ends in one, and an absolute file name stands alone.
TEST(TextureKey, JoinsDirectoryAndFileName) {
    const std::string separator(1, std::filesystem::path::preferred_separator);
    struct Case {
        const char* fileName;
        const char* directory;
        std::string key;
    };
    // The leading "./" is kept: the join does not normalise, so two spellings of one directory
    // give two keys.
    const std::vector<Case> cases = {
        {"numbers.png", "assets/modloader", "assets/modloader" + separator + "numbers.png"},
        {"numbers.png", "assets/modloader/", "assets/modloader/numbers.png"},
        {"numbers.png", "./assets/modloader", "./assets/modloader" + separator + "numbers.png"},
        {"numbers.png", "", "numbers.png"},
        {"/elsewhere/numbers.png", "assets", "/elsewhere/numbers.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textureKey(c.fileName, c.directory), c.key) << c.fileName << " in " << c.directory;
    }
}

} // namespace
} // namespace brindle
