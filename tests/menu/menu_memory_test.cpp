// The mod menu opened and closed again and again under a real GL context, on the stand-in game's
// image and routines: whatever an opening makes for its rows, its panel, its quad and its font goes
// again, so that thirty openings leave as many GL objects and as much heap behind as one. Needs a
// display.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/loader.hpp"
#include "core/records.hpp"
#include "game/addresses.hpp"
#include "game/kwl/state.hpp"
#include "standin/game_routines.hpp"
#include "standin/image.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/shader.hpp"
#include "tests/startup/game_image.hpp"
#include "ui/mod_menu/details_panel.hpp"
#include "ui/mod_menu/menu_selection.hpp"
#include "ui/mod_menu/mod_element.hpp"
#include "ui/mod_menu/state_mod_menu.hpp"

// The stand-in's, read by Brindle's capture of gameBase.
extern "C" std::uintptr_t hostImageBase;

// Every block of the program's operator new carries its counted size in front of it. The test's
// own bookkeeping of GL names is made while counting is paused and so carries 0.
namespace {

constexpr std::size_t header = alignof(std::max_align_t);
std::atomic<long long> liveBytes{0};
std::atomic<long long> liveBlocks{0};
thread_local int paused = 0;

void* countedNew(std::size_t size) {
    void* block = std::malloc(size + header);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t counted = paused > 0 ? 0 : size;
    *static_cast<std::size_t*>(block) = counted;
    if (counted > 0) {
        liveBytes += static_cast<long long>(counted);
        ++liveBlocks;
    }
    return static_cast<char*>(block) + header;
}

void countedDelete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    void* block = static_cast<char*>(p) - header;
    const std::size_t counted = *static_cast<std::size_t*>(block);
    if (counted > 0) {
        liveBytes -= static_cast<long long>(counted);
        --liveBlocks;
    }
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return countedNew(size);
}
void* operator new[](std::size_t size) {
    return countedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    countedDelete(p);
}
void operator delete[](void* p) noexcept {
    countedDelete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedDelete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedDelete(p);
}

namespace brindle {
namespace {

namespace fs = std::filesystem;

// The menu is a static object whose font is built by the game, before any test runs and before the
// stand-in's routine tables exist: a blank image with only that routine serves it, at exit too. This
// object comes ahead of Brindle's libraries on the link line, so it runs before their capture of
// gameBase, of the same priority.
test::GameImage* blankImage = nullptr; // never unmapped

__attribute__((constructor(101))) void makeBlankImage() {
    blankImage = new test::GameImage();
    blankImage->placeJump(0x7C3F0, reinterpret_cast<const void*>(&fontRendererConstructDefault));
    blankImage->seal();
    hostImageBase = blankImage->base();
}

struct Pause {
    Pause() { ++paused; }
    ~Pause() { --paused; }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};

// The names of buffers and vertex arrays that exist, whoever made them: GLEW's entry points pass
// through these recorders on their way to the driver.
std::unordered_set<GLuint> liveBuffers;
std::unordered_set<GLuint> liveArrays;
PFNGLGENBUFFERSPROC driverGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC driverDeleteBuffers = nullptr;
PFNGLGENVERTEXARRAYSPROC driverGenArrays = nullptr;
PFNGLDELETEVERTEXARRAYSPROC driverDeleteArrays = nullptr;

void APIENTRY genBuffers(GLsizei n, GLuint* names) {
    driverGenBuffers(n, names);
    const Pause pause;
    liveBuffers.insert(names, names + n);
}
void APIENTRY deleteBuffers(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        liveBuffers.erase(names[i]);
    }
    driverDeleteBuffers(n, names);
}
void APIENTRY genArrays(GLsizei n, GLuint* names) {
    driverGenArrays(n, names);
    const Pause pause;
    liveArrays.insert(names, names + n);
}
void APIENTRY deleteArrays(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        liveArrays.erase(names[i]);
    }
    driverDeleteArrays(n, names);
}

struct Usage {
    std::size_t buffers;
    std::size_t vertexArrays;
    long long heapBytes;
    long long heapBlocks;
};

Usage usage() {
    return {liveBuffers.size(), liveArrays.size(), liveBytes.load(), liveBlocks.load()};
}

void writeImage(const fs::path& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 0xA0);
    ASSERT_NE(stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

// Storage the size of the game's manager, with the window the menu reads; the menu's slots look
// at nothing else of it.
StateManager& managerOf(GLFWwindow* window) {
    alignas(StateManager) static unsigned char storage[sizeof(StateManager)] = {};
    auto* manager = reinterpret_cast<StateManager*>(storage);
    manager->window = window;
    return *manager;
}

constexpr int modCount = 100;

class MenuMemory : public testing::Test {
  public:
    static void SetUpTestSuite() {
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
        window = glfwCreateWindow(800, 600, "brindle menu memory test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        createShaders();
        driverGenBuffers = __glewGenBuffers;
        driverDeleteBuffers = __glewDeleteBuffers;
        driverGenArrays = __glewGenVertexArrays;
        driverDeleteArrays = __glewDeleteVertexArrays;
        __glewGenBuffers = genBuffers;
        __glewDeleteBuffers = deleteBuffers;
        __glewGenVertexArrays = genArrays;
        __glewDeleteVertexArrays = deleteArrays;
    }
    static void TearDownTestSuite() {
        __glewGenBuffers = driverGenBuffers;
        __glewDeleteBuffers = driverDeleteBuffers;
        __glewGenVertexArrays = driverGenArrays;
        __glewDeleteVertexArrays = driverDeleteArrays;
        glfwDestroyWindow(window);
    }

  protected:
    void SetUp() override {
        std::vector<::GameRoutine> all(guiRoutines().begin(), guiRoutines().end());
        all.insert(all.end(), standin::gameRoutines().begin(), standin::gameRoutines().end());
        image_ = std::make_unique<standin::GameImage>(all);
        setGameBase(image_->base());

        dir_ = fs::temp_directory_path() / ("brindle-menu-memory-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "assets" / "modloader");
        home_ = fs::current_path();
        fs::current_path(dir_);
        for (const char* name : {"X.png", "no_icon.png", "critical-error.png", "warning.png"}) {
            writeImage(fs::path("assets/modloader") / name, 16, 16);
        }
        writeImage("assets/modloader/numbers.png", 32, 30);
        writeImage("assets/pixelfont.png", 96, 48);

        // Every tenth mod has an icon of its own; some have errors and warnings, so their counters
        // draw; each depends on the one before, so the panel has lines.
        for (int i = 0; i < modCount; ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "m%03d", i);
            ModInfo& info = modRegistry[id];
            info.id = id;
            info.name = std::string("Mod ") + id;
            info.path = (fs::path("mods") / id).string();
            info.description = "A mod of the memory test.";
            fs::create_directories(info.path);
            if (i % 10 == 0) {
                writeImage(fs::path(info.path) / "icon.png", 24, 24);
            }
            if (i > 0) {
                info.dependencies.push_back(
                    {modRegistry.begin()->first, DependencyOrder::None, DependencyKind::Required, "", ""});
            }
            if (i % 3 == 0) {
                criticalErrors[id].push_back({id, 1, "broken"});
            }
            if (i % 4 == 0) {
                loadWarnings[id].push_back({id, 0, "careful"});
            }
            loadedMods.insert(id);
            selectedMods.insert(id);
        }
    }
    void TearDown() override {
        // What the menu keeps between openings goes while the context is still there; the menu's
        // exit-time destruction then finds nothing to release and reaches the program's blank image.
        modMenu.quad.release();
        kwl::gui::destroyQuad(modMenu.backIcon);
        setGameBase(hostImageBase);
        image_.reset();
        fs::current_path(home_);
        fs::remove_all(dir_);
        modRegistry.clear();
        criticalErrors.clear();
        loadWarnings.clear();
        loadedMods.clear();
        selectedMods.clear();
    }

    // Open the menu, show two mods in the panel one after the other, draw a frame, close it.
    void openAndClose() {
        StateManager& sm = managerOf(window);
        modMenu.init(sm);
        ASSERT_EQ(modMenu.modList.elements.size(), static_cast<std::size_t>(modCount));
        onModElementClick(modMenu.modList.elements[0]);
        onModElementClick(modMenu.modList.elements[3]);
        modMenu.render(sm);
        modMenu.close(sm);
    }

    static inline GLFWwindow* window = nullptr;
    std::unique_ptr<standin::GameImage> image_;
    fs::path dir_;
    fs::path home_;
};

TEST_F(MenuMemory, ThirtyOpeningsLeaveWhatOneLeaves) {
    openAndClose();
    const Usage once = usage();
    for (int i = 1; i < 30; ++i) {
        openAndClose();
    }
    const Usage thirty = usage();
    EXPECT_EQ(thirty.buffers, once.buffers);
    EXPECT_EQ(thirty.vertexArrays, once.vertexArrays);
    EXPECT_EQ(thirty.heapBlocks, once.heapBlocks);
    EXPECT_EQ(thirty.heapBytes, once.heapBytes);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace brindle
