// Textures and quad meshes under a real GL context, against the stand-in game's image: its texture map,
// its texture record destructor, its shaders and quad mesh routines. Needs a display
// (tools/with-display.sh).
#include "game/addresses.hpp"
#include "game/render/asset_names.hpp"
#include "game/render/font_renderer.hpp"
#include "game/render/load_texture.hpp"
#include "game/render/quad_mesh.hpp"
#include "game/render/shader.hpp"
#include "game/render/texture_record.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"
#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"
#include "standin/render/textured_quad_mesh.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

// Brindle's renderer objects against the stand-in game's: every field Brindle touches at the same byte.
static_assert(sizeof(kwl::TextureRecord) == sizeof(::TextureRecord));
static_assert(offsetof(kwl::TextureRecord, glName) == offsetof(::TextureRecord, glName));
static_assert(offsetof(kwl::TextureRecord, width) == offsetof(::TextureRecord, width));
static_assert(offsetof(kwl::TextureRecord, height) == offsetof(::TextureRecord, height));
static_assert(offsetof(kwl::TextureRecord, target) == offsetof(::TextureRecord, target));
// Only the offset is compared for Shader, not the size.
static_assert(offsetof(kwl::Shader, program) == offsetof(::Shader, program));
static_assert(sizeof(kwl::QuadMesh) == sizeof(::QuadMesh));
static_assert(offsetof(kwl::QuadMesh, shader) == offsetof(::QuadMesh, shader));
static_assert(offsetof(kwl::QuadMesh, vao) == offsetof(::QuadMesh, vao));
static_assert(offsetof(kwl::QuadMesh, buffers) == offsetof(::QuadMesh, buffers));
static_assert(offsetof(kwl::QuadMesh, mode) == offsetof(::QuadMesh, mode));
static_assert(offsetof(kwl::QuadMesh, count) == offsetof(::QuadMesh, count));
static_assert(sizeof(kwl::TexturedQuadMesh) == sizeof(::TexturedQuadMesh));
static_assert(offsetof(kwl::TexturedQuadMesh, texture) == offsetof(::TexturedQuadMesh, texture));
static_assert(offsetof(kwl::TexturedQuadMesh, shader) == offsetof(::TexturedQuadMesh, shader));
static_assert(offsetof(kwl::TexturedQuadMesh, vao) == offsetof(::TexturedQuadMesh, vao));
static_assert(sizeof(kwl::FontRenderer) == sizeof(::FontRenderer));
static_assert(offsetof(kwl::FontRenderer, texture) == offsetof(::FontRenderer, texture));
static_assert(offsetof(kwl::FontRenderer, shader) == offsetof(::FontRenderer, shader));
static_assert(offsetof(kwl::FontRenderer, charWidth) == offsetof(::FontRenderer, charWidth));
static_assert(offsetof(kwl::FontRenderer, charHeight) == offsetof(::FontRenderer, charHeight));

namespace brindle {
namespace {

namespace fs = std::filesystem;

// Width and height differ, so a loader that swapped them would fail the size checks.
constexpr int imageWidth = 32;
constexpr int imageHeight = 30;

void writeImage(const fs::path& path) {
    // Four bytes a pixel: 32 * 30 * 4 = 3840 bytes, all 0xFF at first. The loop steps by 8 bytes,
    // that is two pixels, and lowers the red byte of pixels 0, 2, 4 and so on; as the width is
    // even, this gives vertical stripes.
    std::vector<unsigned char> pixels(imageWidth * imageHeight * 4, 0xFF);
    for (std::size_t i = 0; i < pixels.size(); i += 8) {
        pixels[i] = 0x20; // a pattern, so the file is an ordinary picture
    }
    // The last argument is the row stride, 32 * 4 = 128 bytes. A failed assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_NE(stbi_write_png(path.c_str(), imageWidth, imageHeight, 4, pixels.data(), imageWidth * 4), 0);
}

class GameTextures : public ::testing::Test {
  public:
    // Creates one hidden window and context for the whole suite. The order is fixed: the hints
    // apply to the next window created, GLEW needs a current context, and the shaders need the
    // functions GLEW has loaded.
    static void SetUpTestSuite() {
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        // Compatibility profile, as the game's: SOIL reads the extension string the old way.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
        window = glfwCreateWindow(64, 64, "brindle texture test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        // Has to be set before glewInit, so that GLEW looks up entry points even where the
        // extension string does not list them.
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        // Drops an error that glewInit may have left behind; otherwise a later test expecting
        // GL_NO_ERROR would be given it.
        glGetError();
        createShaders();
    }
    static void TearDownTestSuite() {
        // GLFW stays initialised: terminating it unloads Mesa's driver, whose leftovers the leak
        // checker can no longer name.
        glfwDestroyWindow(window);
    }

  protected:
    // Each test gets a fresh image, and with it a texture map of its own, plus an empty working
    // directory holding only "images". This is why tests can expect exact map sizes.
    void SetUp() override {
        // The stand-in's own routine list, not Brindle's typed declarations of the same name.
        std::vector<::GameRoutine> all(guiRoutines().begin(), guiRoutines().end());
        all.insert(all.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
        image_ = std::make_unique<standin::GameImage>(all);
        // The previous test's image is gone, so the base has to be pointed at the new one before
        // any game routine is called.
        setGameBase(image_->base());

        std::string dir = (fs::temp_directory_path() / "brindle-textures-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string's own buffer, so dir_ can be set
        // only after it.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        // Kept for TearDown. The tests name their files relative to the working directory, which
        // is why the process moves into the temporary one.
        home_ = fs::current_path();
        fs::current_path(dir_);
        fs::create_directory("images");
    }
    void TearDown() override {
        // Comes first, while the window's context is still current, since deleting textures needs
        // one.
        image_.reset(); // releases every texture in its map
        // Steps out of the temporary directory before it is removed, so that the next test does
        // not start in a deleted one.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    // The game's map entry for a key, as Brindle's record type; null when there is no entry.
    const void* entry(const std::string& key) const {
        // Uses find, not the subscript operator, so that asking for a key never adds it. A missing
        // key and a key stored with null both give null here; hasEntry tells them apart.
        const auto found = image_->textureMap().find(key);
        return found == image_->textureMap().end() ? nullptr : found->second;
    }
    bool hasEntry(const std::string& key) const { return image_->textureMap().contains(key); }

    // Reads from whatever texture is bound to GL_TEXTURE_2D, so the caller binds it first. If the
    // query fails, the result stays -1, which none of the checks expects.
    static int parameter(GLenum name) {
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    static inline GLFWwindow* window = nullptr;
    std::unique_ptr<standin::GameImage> image_;
    fs::path dir_;
    fs::path home_;
};

TEST_F(GameTextures, ALoadedImageIsKeptInTheGamesMapWithItsSizeAndNearestFiltering) {
    writeImage("images/tile.png");
    kwl::TextureRecord* record = loadTexture("tile.png", "images");
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->glName, 0u);
    EXPECT_EQ(record->width, imageWidth);
    EXPECT_EQ(record->height, imageHeight);
    // 0x0DE1 is the value of GL_TEXTURE_2D.
    EXPECT_EQ(record->target, 0x0DE1u);
    EXPECT_EQ(entry("images/tile.png"), record);

    // Loading has to leave no texture bound, so the test binds the record itself before asking for
    // its parameters.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glBindTexture(GL_TEXTURE_2D, record->glName);
    EXPECT_EQ(parameter(GL_TEXTURE_BASE_LEVEL), 0);
    // Base and maximum level are both 0, so the texture is complete with its single level and
    // needs no mipmaps.
    EXPECT_EQ(parameter(GL_TEXTURE_MAX_LEVEL), 0);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Answered from the map: the file is not read again.
    fs::remove("images/tile.png");
    // The file is gone, so only the stored record can give this same pointer; the map still
    // holding one entry confirms that nothing was added.
    EXPECT_EQ(loadTexture("tile.png", "images"), record);
    EXPECT_EQ(image_->textureMap().size(), 1u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GameTextures, AFailureIsKeptAsNullAndNeverRetried) {
    // The file does not exist yet. The failed load still leaves a key in the map, with null as its
    // value.
    EXPECT_EQ(loadTexture("late.png", "images"), nullptr);
    EXPECT_TRUE(hasEntry("images/late.png"));
    EXPECT_EQ(entry("images/late.png"), nullptr);

    writeImage("images/late.png");
    // A readable picture is there now, yet the stored null is the answer, and the map keeps its
    // single entry.
    EXPECT_EQ(loadTexture("late.png", "images"), nullptr);
    EXPECT_EQ(image_->textureMap().size(), 1u);
}

// Opening a FIFO without a writer would wait for one for good; a device would feed the decoder.
TEST_F(GameTextures, AFifoOrADeviceIsAMissingImage) {
    ASSERT_EQ(mkfifo("images/fifo.png", 0644), 0);
    fs::create_symlink("/dev/zero", "images/zero.png");
    fs::create_directory("images/folder.png");
    alarm(60); // far beyond the work: a load that blocks ends the test as a failure
    for (const char* name : {"fifo.png", "zero.png", "folder.png"}) {
        EXPECT_EQ(loadTexture(name, "images"), nullptr) << name;
        EXPECT_TRUE(hasEntry(std::string("images/") + name)) << name << ": kept as null, never tried again";
    }
    alarm(0);
    // A link to an image is an image.
    writeImage("images/tile.png");
    fs::create_symlink("tile.png", "images/linked.png");
    kwl::TextureRecord* linked = loadTexture("linked.png", "images");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->width, imageWidth);
}

TEST_F(GameTextures, TwoSpellingsOfOneDirectoryAreTwoKeys) {
    writeImage("images/tile.png");
    // Both calls read the same file, but the key is made from the directory as it is spelled, so
    // each gets its own record and its own GL texture.
    kwl::TextureRecord* plain = loadTexture("tile.png", "images");
    kwl::TextureRecord* dotted = loadTexture("tile.png", "./images");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(dotted, nullptr);
    EXPECT_NE(plain, dotted);
    EXPECT_NE(plain->glName, dotted->glName);
    EXPECT_EQ(entry(textureKey("tile.png", "images")), plain);
    EXPECT_EQ(entry(textureKey("tile.png", "./images")), dotted);
    EXPECT_EQ(image_->textureMap().size(), 2u);
}

// The game's init leaves a fan of four indices; the first draw turns it into two triangles.
TEST_F(GameTextures, TheGamesQuadMeshGetsTriangleIndicesAtItsFirstDraw) {
    // Declared outside the inner block because the names are checked after the mesh has been
    // destroyed at its closing brace.
    GLuint vao = 0;
    std::array<GLuint, 4> buffers{};
    {
        kwl::QuadMesh mesh;
        // address() gives a typed pointer to the routine inside the image, which is called
        // directly.
        mesh.shader = routines::getShader.address()(game_assets::quadShader);
        ASSERT_NE(mesh.shader, nullptr);
        mesh.init();
        ASSERT_NE(mesh.vao, 0u);
        // 4 is GL_TRIANGLES. The mode must differ before the draw, or the same check after it
        // would not show that render changed it.
        ASSERT_NE(mesh.mode, 4u);
        mesh.setColor(1.0F, 0.5F, 0.25F, 1.0F);
        mesh.setPos(8, 8, 16, 16);
        mesh.render();
        EXPECT_EQ(mesh.mode, 4u);
        // Two triangles of three indices each.
        EXPECT_EQ(mesh.count, 6u);

        std::array<std::uint32_t, 6> indices{};
        // The first buffer holds the indices. It is read through GL_ARRAY_BUFFER because the
        // element array binding belongs to the vertex array object, which is thus left as it was.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof indices, indices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Triangles 0, 1, 2 and 2, 3, 0 share the edge between corners 0 and 2, so they cover the
        // same quad as a fan over corners 0 to 3.
        EXPECT_EQ(indices, (std::array<std::uint32_t, 6>{0, 1, 2, 2, 3, 0}));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        vao = mesh.vao;
        std::copy(std::begin(mesh.buffers), std::end(mesh.buffers), buffers.begin());
    }
    glBindVertexArray(0);
    // The query answers GL_FALSE for a deleted name, so this shows that the mesh's destructor
    // released it. The name was checked above to be nonzero, as zero would give GL_FALSE too.
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);
    for (const GLuint buffer : buffers) {
        EXPECT_EQ(glIsBuffer(buffer), GL_FALSE) << buffer;
    }
}

// Both constructors are the game's: the default one leaves the renderer without texture and shader.
TEST_F(GameTextures, TheGameBuildsTheFontRenderer) {
    const kwl::FontRenderer plain;
    EXPECT_EQ(plain.texture, nullptr);
    EXPECT_EQ(plain.shader, nullptr);
    EXPECT_EQ(plain.charWidth, 6);
    EXPECT_EQ(plain.charHeight, 8);

    // Texture and shader come from the game's own lookups; the renderer must keep exactly these
    // pointers.
    kwl::TextureRecord* font = routines::getTexture.address()(game_assets::fontTexture);
    kwl::Shader* shader = routines::getShader.address()(game_assets::textShader);
    const kwl::FontRenderer withFont(font, shader);
    EXPECT_EQ(withFont.texture, font);
    EXPECT_EQ(withFont.shader, shader);
    EXPECT_EQ(withFont.charWidth, 6);
}

} // namespace
} // namespace brindle
