// Drawing under a real GL context: the trace of text lines, the font's pixels, quads, textures and
// screenshots. Needs a display (tools/with-display.sh).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "standin/gui/button.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/text.hpp"
#include "standin/render/font/glyphs.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"
#include "standin/render/screenshot.hpp"
#include "standin/render/shader.hpp"
#include "standin/render/texture.hpp"
#include "standin/render/textured_quad_mesh.hpp"
#include "standin/render/viewport.hpp"
#include "standin/trace.hpp"

namespace {

// Draws widgets and meshes into one hidden window and checks the result in two ways: by the pixels
// read back from the back buffer and by the records of the trace. The context, textures, font and
// quad mesh are made once for the suite, while each test gets its own root and trace file and a
// cleared window. A test fills the root, calls renderRoot, and then reads pixels or calls traced,
// which ends the recording. Elements and textured quads belong to the test that makes them; the
// root holds pointers to them.
constexpr int windowWidth = 640;
constexpr int windowHeight = 480;

class Drawing : public testing::Test {
  public:
    // The order matters: GLEW needs a current context, the shaders need GLEW's entry points, and
    // the texture map and working directory must be set before the first getTexture.
    static void SetUpTestSuite() {
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(windowWidth, windowHeight, "standin gui test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        // Has to be set before glewInit, which then also looks up entry points the driver doesn't
        // list among its extensions.
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        createShaders();
        // Changes the directory of the whole process; textures are looked up by a relative path
        // under assets/.
        ASSERT_EQ(chdir(STANDIN_GAME_DIR), 0);
        setTextureMap(&textures);
        fontRendererConstruct(&font, getTexture("pixelfont.png"), getShader("textShader"));
        ASSERT_NE(font.texture, nullptr);
        mesh.shader = getShader("quadShader");
        quadMeshInit(&mesh);
    }
    // The GL objects are released while their context still exists, so the window goes last.
    static void TearDownTestSuite() {
        quadMeshRelease(&mesh);
        for (auto& [path, record] : textures) {
            // A failed lookup stays in the map as a null record, so null has to be skipped here.
            if (record != nullptr) {
                textureRecordDestroy(record);
                delete record;
            }
        }
        textures.clear();
        // GLFW stays initialised: terminating it unloads Mesa's driver, which leaves its own
        // allocations behind where the leak checker can no longer name them.
        glfwDestroyWindow(window);
    }

    // The root borrows the suite's mesh and font. Its viewport function gets the window as user
    // pointer, so a clipping box changes the real GL viewport.
    Drawing() : root(window) {
        root.quadMesh = &mesh;
        root.font = &font;
        root.viewportFn = applyViewport;
        root.viewportUser = window;
        // The process id and test name keep tests that run side by side from writing to one file.
        tracePath = std::filesystem::temp_directory_path() /
                    ("standin_gui_trace_" + std::to_string(getpid()) + "_" +
                     testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        standin::trace::open(tracePath.string());
        // The window is shared by the suite, so the viewport and pixels of the previous test would
        // still be there. The pixel checks count on a black background.
        resetFullViewport(windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Closes the trace even if traced has already done so, because a test that reads only pixels
    // leaves it open.
    ~Drawing() override {
        standin::trace::close();
        std::filesystem::remove(tracePath);
    }

    // Renders the root's elements as a screen does, restoring the full window after an element clipped.
    void renderRoot() {
        for (std::size_t i = 0; i < root.elements.size(); ++i) {
            root.elements[i]->render(&root);
            // The root sets this flag when an element changes the viewport. Without the reset the
            // next element would be placed and clipped inside the previous box.
            if (root.viewportChanged) {
                resetFullViewport(windowWidth, windowHeight);
                root.viewportChanged = false;
            }
        }
    }

    // Closes the trace first so that the file is complete before it is read. Whatever the test
    // draws afterwards is not recorded, so call this after the last drawing. Each line is parsed
    // as a JSON value of its own, and a malformed one throws.
    std::vector<nlohmann::json> traced() {
        standin::trace::close();
        std::vector<nlohmann::json> records;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            records.push_back(nlohmann::json::parse(line));
        }
        return records;
    }

    // The red channel at (x, y) from the top left.
    static int red(int x, int y) {
        // Starts at zero, so a read that fails looks like the black background.
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        // GL counts rows from the bottom: y = 0 reads row 479. The back buffer is read because the
        // tests don't swap buffers.
        glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }

    // Compares a whole 6 x 8 cell, spacing included, with the glyph table. It holds for light text
    // at scale 1 on the black background, where one glyph pixel is one window pixel.
    static void expectGlyphAt(char c, int left, int top) {
        for (int y = 0; y < font::cellHeight; ++y) {
            for (int x = 0; x < font::cellWidth; ++x) {
                EXPECT_EQ(red(left + x, top + y) > 128, font::glyphPixel(c, x, y))
                    << c << " at " << x << "," << y;
            }
        }
    }

    static inline GLFWwindow* window = nullptr;
    static inline TextureMap textures;
    static inline FontRenderer font;
    static inline QuadMesh mesh;
    gui::Interface root;
    std::filesystem::path tracePath;
};

// The expected record of one text line. Records are compared whole, so an additional or missing
// key fails as well. The frame is 0 because these tests don't advance it.
nlohmann::json line(const std::string& text, int x, int y, bool visible) {
    return {{"text", text}, {"x", x}, {"y", y}, {"visible", visible}, {"frame", 0}};
}

TEST_F(Drawing, TextLinesAreTracedAtTheirWindowPositions) {
    gui::Text label;
    label.text = "Brindle v2.0\nsecond";
    label.size = 2;
    label.offsetX = 5;
    label.offsetY = 5;
    label.styleFlag1 = true; // the shadow is drawn, not traced
    root.addElement(&label);
    renderRoot();
    // The second line stands one scaled cell lower, 5 + 8 * 2 = 21. The lists are compared whole,
    // so a traced shadow would show up as an extra record.
    EXPECT_EQ(traced(), (std::vector{line("Brindle v2.0", 5, 5, true), line("second", 5, 21, true)}));
}

TEST_F(Drawing, ButtonLabelIsCentred) {
    gui::Button button;
    button.text = "Mods (0)";
    button.offsetX = 5;
    button.offsetY = 25;
    button.width = 200;
    button.height = 32;
    root.addElement(&button);
    renderRoot();
    // Eight characters at scale 2 are 8 * 6 * 2 = 96 wide and 16 high, which puts the label at x =
    // 5 + 52 = 57 and y = 25 + (32 - 16) / 2 = 33.
    EXPECT_EQ(traced(), (std::vector{line("Mods (0)", 5 + (200 - 96) / 2, 25 + 8, true)}));
    EXPECT_GT(red(6, 26), 0); // the button's face
}

TEST_F(Drawing, TextInAScrolledBoxReportsWhereItLands) {
    gui::ContentBox box;
    box.parent = &root;
    box.offsetX = 42;
    box.offsetY = 42;
    box.width = 200;
    box.height = 100;
    box.maxScrollY = 100;
    // The scroll is added to the position of the contents: "shown" lands at 42 - 30 + 40 = 52, and
    // "hidden" at 42 - 30 + 10 = 22. The latter ends at 30, above the box's top edge at 42, yet it
    // is still traced, as not visible.
    box.scrollY = -30;
    gui::Text shown;
    shown.text = "shown";
    shown.offsetX = 2;
    shown.offsetY = 40;
    gui::Text hidden;
    hidden.text = "hidden";
    hidden.offsetX = 2;
    hidden.offsetY = 10;
    box.addElement(&shown);
    box.addElement(&hidden);
    root.addElement(&box);
    gui::Text after; // drawn once the full window is back
    after.text = "after";
    after.offsetY = 300;
    root.addElement(&after);
    renderRoot();
    // The second pass has to repeat the first. Had the box's viewport outlived it, the positions
    // would differ.
    renderRoot();
    const auto records = traced();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0], line("shown", 44, 52, true));
    EXPECT_EQ(records[1], line("hidden", 44, 22, false));
    // Window coordinates again: with the box's clip still in force this line would be moved by 42
    // and the scroll.
    EXPECT_EQ(records[2], line("after", 0, 300, true));
    EXPECT_EQ(records[3], records[0]);
}

TEST_F(Drawing, GlyphPixelsReachTheScreenAndTheScreenshot) {
    const float white[4] = {1, 1, 1, 1};
    fontRendererDrawLine(&font, "Ag", 10, 20, 1, white);
    expectGlyphAt('A', 10, 20);
    // One cell of 6 further right, 10 + 6.
    expectGlyphAt('g', 16, 20);

    // Takes the name of the trace file, so it is just as unique, but the fixture doesn't remove
    // it; the test does that itself.
    const std::string png = (tracePath.parent_path() / (tracePath.stem().string() + ".png")).string();
    ASSERT_TRUE(writeScreenshot(png, windowWidth, windowHeight));
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, so the index below can count 4
    // bytes to a pixel.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, windowWidth);
    EXPECT_EQ(h, windowHeight);
    int lit = 0;
    for (int y = 0; y < font::cellHeight; ++y) {
        for (int x = 0; x < font::cellWidth; ++x) {
            const bool on = pixels[((20 + y) * w + 10 + x) * 4] > 128;
            EXPECT_EQ(on, font::glyphPixel('A', x, y)); // rows from the top, as drawn
            lit += on;
        }
    }
    // Guards against a blank glyph table, which a blank picture would match.
    EXPECT_GT(lit, 10);
    stbi_image_free(pixels);
    std::filesystem::remove(png);
    // A width of zero has to be refused.
    EXPECT_FALSE(writeScreenshot(png, 0, windowHeight));
}

TEST_F(Drawing, QuadMeshFanAndItsTriangleConversion) {
    QuadMesh quad;
    quad.shader = getShader("quadShader");
    // Turns the mesh into a fan of four corners; a mesh that has not been through this starts with
    // a count of 6.
    quadMeshInit(&quad);
    EXPECT_EQ(quad.mode, static_cast<std::uint32_t>(GL_TRIANGLE_FAN));
    EXPECT_EQ(quad.count, 4u);
    quadMeshSetColor(&quad, 1, 0, 0, 1);
    quadMeshSetPos(&quad, 100, 100, 50, 40);
    quadMeshDraw(&quad);
    // The quad covers 100 to 150 by 100 to 140: two probes lie just inside opposite corners, the
    // third just past the right edge.
    EXPECT_EQ(red(101, 101), 255);
    EXPECT_EQ(red(148, 138), 255);
    EXPECT_EQ(red(151, 120), 0);

    // Six indices over the fan's four corners, as a triangle list.
    const GLuint triangles[6] = {0, 1, 2, 2, 3, 0};
    glBindVertexArray(quad.vao);
    // buffers[0] takes the indices. A buffer object isn't tied to one target, so it can be
    // refilled through GL_ARRAY_BUFFER, which leaves the vertex array's own element binding alone.
    glBindBuffer(GL_ARRAY_BUFFER, quad.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangles, triangles, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    // Mode and count have to change together with the data: a count of 4 in this mode would draw a
    // single triangle.
    quad.mode = GL_TRIANGLES;
    quad.count = 6;
    quadMeshSetPos(&quad, 300, 100, 20, 20);
    quadMeshDraw(&quad);
    // Bottom left and top right of the square. If it is split from top left to bottom right, these
    // lie in different triangles, so both must have been drawn.
    EXPECT_EQ(red(301, 118), 255);
    EXPECT_EQ(red(318, 101), 255);
    quadMeshRelease(&quad);
    // Release clears the handle as well as the GL object.
    EXPECT_EQ(quad.vao, 0u);
}

TEST_F(Drawing, TexturesAreCachedFailuresIncluded) {
    TextureRecord* atlas = getTexture("pixelfont.png");
    // The same record, not an equal one: the font asked for this image when the suite was set up.
    EXPECT_EQ(atlas, font.texture);
    EXPECT_EQ(atlas->width, font::atlasWidth);
    EXPECT_EQ(atlas->height, font::atlasHeight);
    EXPECT_EQ(getTexture("no-such-image.png"), nullptr);
    // The key carries the assets/ prefix. The entry must exist before at is called, which throws
    // on a missing key.
    ASSERT_EQ(textures.count("assets/no-such-image.png"), 1u);
    EXPECT_EQ(textures.at("assets/no-such-image.png"), nullptr);
}

TEST_F(Drawing, TexturedQuadShowsTheSourceRect) {
    auto* quad = new TexturedQuadMesh{};
    quad->texture = font.texture;
    quad->shader = getShader("tex2DShader");
    texturedQuadMeshInit(quad);
    gui::Image image;
    image.quad = quad;
    image.offsetX = 200;
    image.offsetY = 200;
    image.width = font::cellWidth;
    image.height = font::cellHeight;
    // 'K' is character 75: 43 % 16 = 11 gives x = 66, and 43 / 16 = 2 gives y = 16. The division
    // has to come before the multiplication, since 43 * 8 / 16 would give 21.
    texturedQuadMeshSetSourceRect(quad, ('K' - 32) % 16 * 6, ('K' - 32) / 16 * 8, 6, 8);
    root.addElement(&image);
    renderRoot();
    expectGlyphAt('K', 200, 200);
    // The quad's GL objects and memory are freed by the test; the texture stays, as it belongs to
    // the suite's map.
    glDeleteVertexArrays(1, &quad->vao);
    const GLuint buffers[3] = {quad->indexBuffer, quad->positionBuffer, quad->uvBuffer};
    glDeleteBuffers(3, buffers);
    delete quad;
}

// A textured quad is traced where it lands in the window, with its image and the part it shows,
// each time it is placed or given a new part.
TEST_F(Drawing, TexturedQuadsAreTracedWithTheirImageWindowPlaceAndPart) {
    auto* quad = new TexturedQuadMesh{};
    quad->texture = font.texture;
    quad->shader = getShader("tex2DShader");
    texturedQuadMeshInit(quad);
    gui::ContentBox box;
    box.parent = &root;
    box.offsetX = 42;
    box.offsetY = 42;
    box.width = 200;
    box.height = 100;
    box.maxScrollY = 100;
    box.scrollY = -30;
    gui::Image image;
    image.quad = quad;
    image.offsetX = 2;
    image.offsetY = 40;
    image.width = 12;
    image.height = 16;
    box.addElement(&image);
    root.addElement(&box);
    renderRoot();
    // Has to come before traced, which closes the file. By now renderRoot has restored the full
    // window, so the box's place and scroll no longer count.
    texturedQuadMeshSetSourceRect(quad, 6, 8, 6, 8);
    const auto records = traced();
    std::vector<nlohmann::json> quads;
    // Lines of text are traced in the same file under other keys, so the quads are picked out
    // first.
    for (const nlohmann::json& r : records) {
        if (r.contains("quad")) {
            quads.push_back(r);
        }
    }
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0]["quad"], "assets/pixelfont.png");
    EXPECT_EQ(quads[0]["x"], 44); // 42 + 2, and 42 - 30 + 40
    EXPECT_EQ(quads[0]["y"], 52);
    EXPECT_EQ(quads[0]["w"], 12);
    EXPECT_EQ(quads[0]["h"], 16);
    EXPECT_EQ(quads[0]["source"], nlohmann::json({0, 0, font::atlasWidth, font::atlasHeight}))
        << "the whole image";
    EXPECT_EQ(quads[0]["visible"], true);
    // Placed last in the box, given a new part with the full window back: the place is read anew.
    EXPECT_EQ(quads[1]["source"], nlohmann::json({6, 8, 6, 8}));
    EXPECT_EQ(quads[1]["x"], 2);
    EXPECT_EQ(quads[1]["y"], 40);
    glDeleteVertexArrays(1, &quad->vao);
    const GLuint buffers[3] = {quad->indexBuffer, quad->positionBuffer, quad->uvBuffer};
    glDeleteBuffers(3, buffers);
    delete quad;
}

} // namespace
