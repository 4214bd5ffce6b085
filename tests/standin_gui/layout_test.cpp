// The classes' defaults and run-time names; their byte layouts are pinned in the headers.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "standin/gui/button.hpp"
#include "standin/gui/check_box.hpp"
#include "standin/gui/content_box.hpp"
#include "standin/gui/image.hpp"
#include "standin/gui/interface.hpp"
#include "standin/gui/slider.hpp"
#include "standin/gui/text.hpp"
#include "standin/gui/text_input.hpp"
#include "standin/render/font_renderer.hpp"
#include "standin/render/quad_mesh.hpp"

namespace {

// Pins what code outside the classes can observe of them: the run-time type names, the values of
// fresh objects, and who holds the cursor after one root is assigned to another. Names are read
// through typeid and turned into plain C++ form. No GLFW or GL is started, so cursors here are
// either null or made-up pointers that must not reach GLFW.
std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so it has to be given back with free rather than
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // On failure the mangled name is returned. The string is built before the buffer is freed.
    return status == 0 ? name.get() : type.name();
}

TEST(Layout, RunTimeNamesAreTheGames) {
    gui::Button button;
    gui::CheckBox box;
    gui::Image image;
    gui::Slider slider;
    gui::Text text;
    gui::TextInput input;
    gui::ContentBox content;
    gui::Interface root;
    const gui::Element* elements[] = {&button, &box, &image, &slider, &text, &input, &content};
    const char* names[] = {"gui::Button", "gui::CheckBox",  "gui::Image",     "gui::Slider",
                           "gui::Text",   "gui::TextInput", "gui::ContentBox"};
    // Going through the base pointer makes typeid report the type of the object itself. The two
    // arrays run in step, so a new widget needs an entry in both and a higher bound.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(demangled(typeid(*elements[i])), names[i]);
    }
    EXPECT_EQ(demangled(typeid(root)), "gui::Interface");
}

TEST(Layout, Defaults) {
    const gui::Button button;
    EXPECT_TRUE(button.flag1);
    EXPECT_FALSE(button.flag2 || button.selected || button.flag3 || button.flag4 || button.flag5 ||
                 button.flag6 || button.flag7);
    EXPECT_EQ(button.width, 100);
    EXPECT_EQ(button.height, 50);
    EXPECT_EQ(button.callback, nullptr);

    const gui::Text text;
    EXPECT_EQ(text.size, 1);
    EXPECT_EQ(text.color[3], 1.0f);

    const gui::ContentBox box;
    EXPECT_EQ(box.selectedElemIndex, -1);
    EXPECT_EQ(box.width, 100);
    EXPECT_EQ(box.scrollStep, 20);
    EXPECT_EQ(box.cursorType, 0x36001);

    // Without GLFW initialised the root gets no cursor, and destroys none.
    const gui::Interface root;
    EXPECT_EQ(root.cursor, nullptr);
    EXPECT_EQ(root.selectedElemIndex, -1);
    EXPECT_EQ(root.cursorType, 0x36001);

    const QuadMesh mesh;
    // The state before quadMeshInit, which switches the mesh to a fan of 4.
    EXPECT_EQ(mesh.mode, 4u);
    EXPECT_EQ(mesh.count, 6u);

    FontRenderer font{};
    // Cleared first, so that the 6 below must come from the constructing function and not from an
    // initial value.
    font.charWidth = 0;
    fontRendererConstructDefault(&font);
    EXPECT_EQ(font.charWidth, 6);
    EXPECT_EQ(font.charHeight, 8);
    EXPECT_EQ(font.texture, nullptr);
    EXPECT_EQ(font.vao, 0u);
}

TEST(Layout, RootAssignmentHandsTheCursorOver) {
    gui::Interface screenRoot;
    auto* earlier = reinterpret_cast<GLFWcursor*>(0x1000); // the screen's cursor, not the root's to destroy
    screenRoot.cursor = earlier;
    gui::Text t;
    screenRoot.addElement(&t);
    {
        gui::Interface fresh;
        fresh.cursor = reinterpret_cast<GLFWcursor*>(0x2000);
        fresh.cursorType = 0x36004;
        // The assignment drops the old cursor without destroying it, takes the new one and
        // replaces the element list, so the pointer to t is gone too.
        screenRoot = std::move(fresh);
        // The source must be left without the cursor, or its destructor at the end of this block
        // would destroy what the target now holds.
        EXPECT_EQ(fresh.cursor, nullptr);
    }
    EXPECT_EQ(screenRoot.cursor, reinterpret_cast<GLFWcursor*>(0x2000));
    EXPECT_EQ(screenRoot.cursorType, 0x36004);
    EXPECT_TRUE(screenRoot.elements.empty());
    // Taken away before the root's destructor could hand it to GLFW.
    screenRoot.cursor = nullptr; // not a real cursor
}

} // namespace
